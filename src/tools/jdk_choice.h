// Choosing the JDK root in the settings window: where the folder dialog opens and what a chosen folder must hold.
#pragma once

#include <optional>
#include <string>

namespace tolvik {

// Debian and most Linux systems install their JDKs under this folder.
inline constexpr char kSystemJdkFolder[] = "/usr/lib/jvm";

// The folder the JDK dialog opens in: the system's JDK folder when there is one, else `appDir`.
std::string JdkDialogStartFolder(const std::string& appDir);

// True when `folder` looks like a JDK root: it holds the compiler bin/javac.
bool HoldsJavac(const std::string& folder);

// The Russian warning for a chosen folder without bin/javac: what is wrong and what to choose instead.
std::string NoJavacWarning(const std::string& folder);

// The compiler the compile commands use for a JDK folder (empty: the tools on the PATH), as the settings window
// names it.
struct JdkInUse {
    std::string javac; // the compiler to ask for its version; empty when there is none
    std::string folder; // the JDK folder, with a note when it was found on the PATH
    std::string problem; // when there is no compiler: what is wrong and what to do (Russian)
};
JdkInUse FindJdkInUse(const std::string& jdkDir, const std::string& pathVariable);

// The two lines of the settings window for `jdk`: what is used, with javac's version line once known (nothing: not
// known yet; empty: javac gave none), and the folder; or what is wrong.
std::string JdkInUseLine(const JdkInUse& jdk, const std::optional<std::string>& versionLine);

// The version line among what `javac -version` wrote: the first line of its output, else the first line of its
// errors that is not the JVM's "Picked up …" notice; empty when there is none.
std::string VersionLineOf(const std::string& output, const std::string& errors);

} // namespace tolvik
