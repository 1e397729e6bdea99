// The bash scripts that compile, run and examine the pupil's program in a terminal window.
#include "running/scripts.h"

#include "running/javac_diagnostics.h"
#include "running/shell_quote.h"
#include "running/stack_traces.h"
#include "settings/app_state.h"

namespace tolvik {

const char kPressEnterToClose[] = "Нажмите Enter, чтобы закрыть окно.";
const char kProgramFailedText[] = "Программа завершилась с ошибкой: прочитайте сообщение выше.";

namespace {

// A blank-printing echo; most lines carry a trailing blank, a few do not, and the scripts keep both forms.
const char kBlankEcho[] = "echo \" \" ";
const char kBlankEchoTight[] = "echo \" \"";
const char kRule[] = "echo \"-----------------------------------------------------------------\"";
const char kJavaVersionBanner[] = "echo \"---------------------Версия java --------------------------------\"";
const char kRunBanner[] = "echo \"-----------------Запуск java программы---------------------------\"";
const char kRunEndBanner[] = "echo \"---------------Конец работы java программы-----------------------\"";
const char kRenameFile[]
    = "Переименуйте файл .java (и проверьте строку package): в именах классов Java таких символов не бывает.";

std::string PressEnterLine()
{
    return std::string("echo \"") + kPressEnterToClose + "\"";
}

std::string RunLine(const ScriptSettings& settings, const std::string& className)
{
    RefuseUnusableClassName(className);
    return ToolWord(settings, "java") + " " + settings.javaOptions + " " + ShellWord(className);
}

// The end of the run scripts: the closing banners and the wait that keeps the terminal open, with a word on how
// to end it: a blinking cursor alone leaves the pupil waiting for more.
void AddRunEnd(std::vector<std::string>& lines)
{
    lines.insert(lines.end(), {kBlankEcho, kRunEndBanner, kRule, kBlankEcho, PressEnterLine(), "read p"});
}

void AddJavaVersionBlock(const ScriptSettings& settings, std::vector<std::string>& lines)
{
    if (!IsOn(settings.showJavaVersion))
        return;
    lines.push_back(kJavaVersionBanner);
    lines.push_back(kBlankEcho);
    lines.push_back(ToolWord(settings, "java") + " -version ");
}

} // namespace

std::string ToolWord(const ScriptSettings& settings, const std::string& tool)
{
    if (settings.jdkDir.empty())
        return tool;
    return ShellWord(settings.jdkDir + settings.binSubdir + tool);
}

std::vector<std::string> CompileRunScript(const ScriptSettings& settings, const std::string& fileName,
    const std::string& className, const std::string& classDirOption)
{
    RefuseControlCharacters("Имя файла", fileName, kRenameFile);
    std::vector<std::string> lines = {"#!/bin/bash", "", kBlankEcho, kBlankEcho};
    if (IsOn(settings.showJavacVersion)) {
        lines.push_back("echo \"------------------------Версия javac-----------------------------\"");
        lines.push_back(kBlankEcho);
        lines.push_back(ToolWord(settings, "javac") + " -version ");
    }
    lines.push_back(kBlankEchoTight);
    lines.push_back(kRule);
    lines.push_back("echo \"------------------Компиляция java программы----------------------\"");
    lines.push_back(kBlankEcho);
    const std::string options = settings.javacOptions.empty() ? "" : settings.javacOptions + " ";
    const std::string source = ShellWord(NonOptionPath(fileName));
    // The status is taken at once: the echo and version lines in between would overwrite $?.
    for (auto& line : CompileCommandLines(CompilerCommand(settings.compileTool, ToolWord(settings, "javac")) + " "
                 + classDirOption + " -encoding utf8 " + options + source,
             source, settings.captureFile))
        lines.push_back(std::move(line));
    lines.push_back(kBlankEcho);
    lines.push_back("echo \"-------------------Конец компиляции java программы---------------\"");
    AddJavaVersionBlock(settings, lines);
    lines.push_back(kRule);
    lines.push_back(kBlankEcho);
    lines.push_back(kRunBanner);
    lines.push_back(kBlankEcho);
    // A stale class file from an earlier compile must not run as if the new source had compiled.
    // The run line stays on a line of its own, so that options typed with # or ; cannot swallow the else branch.
    lines.push_back("if [ \"$javac_status\" -eq 0 ]; then");
    for (auto& line : RunCommandLines(RunLine(settings, className), source, settings.runCaptureFile))
        lines.push_back(std::move(line));
    lines.push_back("else");
    lines.push_back("echo \"Программа не запущена: при компиляции найдены ошибки\"");
    lines.push_back("fi");
    AddRunEnd(lines);
    return lines;
}

namespace {

// The lines of a run script before its run line: the java version block (when asked for) and the run banner.
std::vector<std::string> RunScriptStart(const ScriptSettings& settings)
{
    std::vector<std::string> lines = {"#!/bin/bash", "", kBlankEcho, kBlankEcho};
    AddJavaVersionBlock(settings, lines);
    lines.push_back(kBlankEcho);
    lines.push_back(kRule);
    lines.push_back(kRunBanner);
    lines.push_back(kBlankEcho);
    return lines;
}

} // namespace

std::vector<std::string> FileRunScript(const ScriptSettings& settings, const std::string& className)
{
    const std::string runLine = RunLine(settings, className);
    std::vector<std::string> lines = RunScriptStart(settings);
    const std::string captureFile = settings.sourceFile.empty() ? std::string() : settings.runCaptureFile;
    if (!captureFile.empty())
        RefuseControlCharacters("Имя файла", settings.sourceFile, kRenameFile);
    for (auto& line : RunCommandLines(runLine, ShellWord(NonOptionPath(settings.sourceFile)), captureFile))
        lines.push_back(std::move(line));
    AddRunEnd(lines);
    return lines;
}

std::vector<std::string> JdepsScript(const ScriptSettings& settings, const std::string& classFile)
{
    RefuseControlCharacters("Имя файла класса", classFile, kRenameFile);
    return {
        "#!/bin/bash",
        kBlankEchoTight,
        "echo \"------------------------jdeps-----------------------------\"",
        kBlankEchoTight,
        ToolWord(settings, "jdeps") + " " + ShellWord(NonOptionPath(classFile)),
        kBlankEchoTight,
        "echo \"----------------------------------------------------------\"",
        PressEnterLine(),
        "read p",
    };
}

std::vector<std::string> JarRunScript(const ScriptSettings& settings, const std::string& jarPath)
{
    std::vector<std::string> lines = RunScriptStart(settings);
    // On a line of its own, like the run line of the other scripts: options typed with # or ; stay the pupil's.
    lines.push_back(
        ToolWord(settings, "java") + " " + settings.javaOptions + " -jar " + ShellWord(NonOptionPath(jarPath)));
    lines.push_back(std::string("[ $? -eq 0 ] || { echo; echo \"") + kProgramFailedText + "\"; }");
    AddRunEnd(lines);
    return lines;
}

std::string ClassFilePath(const std::string& packageName, const std::string& className)
{
    if (packageName.empty())
        return className + ".class";
    std::string folder = packageName;
    for (char& c : folder) {
        if (c == '.')
            c = '/';
    }
    return folder + "/" + className + ".class";
}

} // namespace tolvik
