// Choosing the JDK root in the settings window: where the folder dialog opens and what a chosen folder must hold.
#pragma once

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

} // namespace tolvik
