// The compile client's words in front of javac's arguments.
#include "running/compile_tool.h"

#include "running/shell_quote.h"

namespace tolvik {

// Both shapes stop where javac's own arguments begin. The client form ends with "--" to mark where
// those arguments start.
std::vector<std::string> CompilerWords(const CompileTool& tool, const std::string& javac)
{
    // A tool missing either path runs the cold javac, given as a single word.
    if (!tool.UsesService())
        return {javac};
    return {tool.clientPath, "--socket", tool.socketPath, "--javac", javac, "--"};
}

std::string CompilerCommand(const CompileTool& tool, const std::string& javacWord)
{
    if (!tool.UsesService())
        return javacWord;
    // Only the two paths are quoted here. javacWord arrives already made safe, so quoting it again
    // would change it.
    return ShellWord(tool.clientPath) + " --socket " + ShellWord(tool.socketPath) + " --javac " + javacWord + " --";
}

} // namespace tolvik
