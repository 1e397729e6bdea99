// The bash scripts written beside the source: compile and run, run, and jdeps. Each is composed as lines (without
// line ends); the caller saves them with LF after every line.
#pragma once

#include "running/compile_tool.h"

#include <string>
#include <vector>

namespace tolvik {

// The last line a terminal shows before it waits for Enter, and the line it shows when the program failed.
extern const char kPressEnterToClose[];
extern const char kProgramFailedText[];

// The settings the scripts use, taken from the application state.
struct ScriptSettings {
    std::string jdkDir; // empty: the tools are found on the PATH
    std::string binSubdir; // "/bin/"
    std::string javaOptions; // written as typed: the pupil's own options
    std::string showJavacVersion; // only the exact word "true" prints the version
    std::string showJavaVersion;
    std::string javacOptions{}; // written as typed, before the file name: the pupil's own options
    std::string captureFile{}; // the editor's copy of javac's error stream (CompileCommandLines); empty: none
    std::string runCaptureFile{}; // the editor's copy of the program's standard error (RunCommandLines); empty: none
    std::string sourceFile{}; // the source a run belongs to, named in the run capture (FileRunScript)
    CompileTool compileTool{}; // what the compile line starts: the cold javac, or the client of the warm service
};

// The tool's path word: jdkDir + binSubdir + tool when jdkDir is set, the bare tool name otherwise; made safe by
// ShellWord.
std::string ToolWord(const ScriptSettings& settings, const std::string& tool);

// 0_compile_run.sh. The run line runs only when javac succeeded; otherwise a Russian line says why nothing runs.
// fileName, className (qualified) are made safe by ShellWord, fileName by NonOptionPath too; classDirOption is ""
// or "-d ./". Throws CommandError when fileName holds a control character or java could not be given className
// (RefuseUnusableClassName).
std::vector<std::string> CompileRunScript(const ScriptSettings& settings, const std::string& fileName,
    const std::string& className, const std::string& classDirOption);

// 0_file_run.sh: runs the class compiled before. Throws CommandError as CompileRunScript does for className.
std::vector<std::string> FileRunScript(const ScriptSettings& settings, const std::string& className);

// 0_jdeps.sh: lists the modules the compiled class needs; classFile is relative to the source folder and passed
// through NonOptionPath. Throws CommandError when it holds a control character.
std::vector<std::string> JdepsScript(const ScriptSettings& settings, const std::string& classFile);

// The run of a finished console program's JAR, `jarPath` (made safe by ShellWord and NonOptionPath), with the
// settings' java options, ending as FileRunScript does; a failed run says so before the end. Meant for bash -c,
// not for a file of lines: a line break in the quoted path stays inside its word.
std::vector<std::string> JarRunScript(const ScriptSettings& settings, const std::string& jarPath);

// The class file jdeps examines: package with "." replaced by "/", "/", class, ".class"; or class + ".class".
std::string ClassFilePath(const std::string& packageName, const std::string& className);

} // namespace tolvik
