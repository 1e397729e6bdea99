// How the compile service is started: the java it runs on (the one beside the chosen JDK's javac), its command,
// and the private folder its socket is made in.
#pragma once

#include <string>
#include <vector>

namespace tolvik {

// The service's JAR in the program folder (AppDir + this).
inline constexpr char kCompileServiceJar[] = "helpers/compile-service.jar";

// The java beside the javac the compiles use: `jdkDir` + `binSubdir` + "java" when a JDK is chosen, else beside
// the javac found on `pathVariable` (its links followed: /usr/bin/javac is a link into the JDK). Empty when there
// is no such javac or no java beside it: a JRE's java cannot compile.
std::string JavaBesideJavac(const std::string& jdkDir, const std::string& binSubdir, const std::string& pathVariable);

// The command that starts the service at low priority with a small, quickly started JVM.
std::vector<std::string> ServiceCommand(const std::string& java, const std::string& jar, const std::string& socket);

// The socket's path in `folder` (ending with "/") for the editor process `processId` and its service started
// `start` times before (0: "compile-<id>.sock", then "compile-<id>-<start>.sock"): a service that ends removes its
// socket, so the one started after it must not share the name. Empty when the path is too long for a Unix
// socket's address.
std::string ServiceSocketIn(const std::string& folder, long processId, int start = 0);

// The folder the socket is made in, ending with "/": `usualFolder` (the editor's private runtime folder, see
// CaptureFolderFor) made or accepted as the user's own, 0700; when it is someone else's, a link or cannot be made,
// a new private folder of this editor, removed at its end. Empty when neither can be had.
std::string PrepareServiceFolder(const std::string& usualFolder);

} // namespace tolvik
