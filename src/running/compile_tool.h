// The compiler the compile lines start: the cold javac, or the compile client (tolvik-compile in the program folder)
// that asks the editor's warm compile service and runs the real javac itself whenever the service cannot answer.
// Plain data, so that every compile line (the run script, the panel's and the JAR build's compile, the check on
// tests) chooses the same way and shows the same lines in its terminal.
#pragma once

#include <string>
#include <vector>

namespace tolvik {

// The compile client's file name in the program folder.
inline constexpr char kCompileClientName[] = "tolvik-compile";

struct CompileTool {
    std::string clientPath; // the compile client; empty: the cold javac
    std::string socketPath; // the service's socket; empty: the cold javac

    bool UsesService() const { return !clientPath.empty() && !socketPath.empty(); }
    bool operator==(const CompileTool& other) const
    {
        return clientPath == other.clientPath && socketPath == other.socketPath;
    }
    bool operator!=(const CompileTool& other) const { return !(*this == other); }
};

// The start of a compile's argument vector, javac's own arguments to follow: {javac} for the cold javac, else the
// client with the socket and `javac` (a path, or the name found on the PATH) and "--".
std::vector<std::string> CompilerWords(const CompileTool& tool, const std::string& javac);

// The same as shell text: `javacWord` (already made safe) alone, or the client's words made safe with it.
std::string CompilerCommand(const CompileTool& tool, const std::string& javacWord);

} // namespace tolvik
