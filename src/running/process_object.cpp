// Process objects: command description, terminal wrapping, program look-up.
#include "running/process_object.h"

#include "foundation/command_error.h"
#include "foundation/paths.h"
#include "foundation/program_lookup.h"
#include "running/command_line.h"
#include "running/terminal_forms.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tolvik {

namespace {

// The programs of the JDK the editor starts by name or by a path into the chosen JDK.
bool IsJdkTool(const std::string& name)
{
    // Names are compared by FileNamePart. Both "javac" and a path ending in "/bin/javac" count as
    // JDK tools.
    static const char* const tools[]
        = {"java", "javac", "jar", "javadoc", "jdeps", "jlink", "jshell", "jpackage", "javap", "jarsigner"};
    const std::string file = FileNamePart(name);
    return std::find(std::begin(tools), std::end(tools), file) != std::end(tools);
}

} // namespace

std::string MissingProgramMessage(const std::string& name)
{
    std::string text = "Программа «" + name + "» не найдена. ";
    // JDK tools get the advice to install or choose a JDK; every other program gets the advice to
    // install it or fix PATH.
    if (IsJdkTool(name))
        return text + "Установите JDK (пакет openjdk-17-jdk) или выберите установленный JDK: Настройка → Параметры.";
    return text + "Установите её или добавьте её папку в переменную PATH.";
}

std::string EnvironmentValue(const char* name)
{
    // getenv returns null for an unset variable; unset and set-but-empty both give "".
    const char* value = std::getenv(name);
    return value ? value : "";
}

TerminalChooser::TerminalChooser(std::function<bool(const std::string&)> isInstalled)
    : isInstalled_(std::move(isInstalled))
{
}

std::string TerminalChooser::Choose(const std::string& desktopSession)
{
    // Only a success is remembered. Later calls ignore desktopSession and skip isInstalled, while
    // a failed search is repeated next time.
    if (chosen_)
        return *chosen_;
    // Matching ignores case. Example: "KDE" and "kde-plasma" both contain "kde", and "GNOME"
    // equals "gnome", but "gnome-xorg" matches no case and falls through to the fallbacks.
    std::string session = desktopSession;
    // tolower gets an unsigned char value, because a negative char would be undefined behaviour.
    std::transform(session.begin(), session.end(), session.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::vector<std::string> candidates;
    if (session.find("kde") != std::string::npos)
        candidates = {"konsole"};
    else if (session == "gnome")
        candidates = {"gnome-terminal"};
    else if (session == "windowmaker")
        candidates = {"aterm", "wterm"};
    else if (session == "xfce")
        candidates = {"xfce4-terminal"};
    // Fallbacks go after the session's own choices. A repeated name, such as xfce4-terminal for
    // xfce, is only tested twice.
    for (const char* fallback : {"x-terminal-emulator", "xterm", "aterm", "wterm", "rxvt", "xfce4-terminal"})
        candidates.emplace_back(fallback);
    for (const auto& candidate : candidates) {
        if (isInstalled_(candidate)) {
            chosen_ = candidate;
            return candidate;
        }
    }
    throw CommandError("Не найден ни один терминал для запуска программ (konsole, gnome-terminal, xfce4-terminal, "
                       "xterm…). Установите терминал, например xterm, и выберите его: Настройка → Параметры.");
}

// Only the config is stored by value; launcher and terminals are references and must outlive this
// object.
ProcessObject::ProcessObject(ProcessConfig config, ProcessLauncher& launcher, TerminalChooser& terminals)
    : config_(config)
    , launcher_(launcher)
    , terminals_(terminals)
{
}

void ProcessObject::SetProgram(const std::string& executable, std::vector<std::string> parameters)
{
    // Clearing CommandLine matters because a non-empty CommandLine wins over Executable in
    // Arguments.
    CommandLine.clear();
    Executable = executable;
    Parameters = std::move(parameters);
}

void ProcessObject::SetCommandLine(const std::string& commandLine)
{
    CommandLine = commandLine;
    Executable.clear();
    Parameters.clear();
}

std::vector<std::string> ProcessObject::Arguments(const std::string& desktopSession, const std::string& pathVariable)
{
    std::vector<std::string> words;
    if (!CommandLine.empty()) {
        // A command line that splits into no words, such as one of blanks only, ends in the
        // empty-command error below.
        words = SplitCommandLine(CommandLine);
    } else if (!Executable.empty()) {
        words.push_back(Executable);
        words.insert(words.end(), Parameters.begin(), Parameters.end());
    }
    if (words.empty())
        throw CommandError("Cannot execute empty command-line");
    if (!config_.newConsole) {
        const std::string path = FindExecutable(words.front(), pathVariable);
        if (path.empty())
            throw CommandError(MissingProgramMessage(words.front()));
        // The first word is replaced by its full path because the launcher's execv does not search
        // PATH.
        words.front() = path;
        return words;
    }
    // The command's own program is found by the terminal; the terminal must be found here, and for a wrapper
    // script the terminal it wraps.
    const auto lookUpTerminal = [&pathVariable](const std::string& name) {
        std::string path = FindExecutable(name, pathVariable);
        if (path.empty())
            throw CommandError("Программа «" + name + "» не найдена. Выберите терминал: Настройка → Параметры.");
        return path;
    };
    // A configured terminal wins; the chooser, which may throw, is asked only when none is set.
    std::string terminal
        = lookUpTerminal(terminalProgram_.empty() ? terminals_.Choose(desktopSession) : terminalProgram_);
    // The form is chosen by the terminal's program name; a non-empty form.program names the
    // terminal that a wrapper script stands for, and that terminal is looked up in its place.
    const TerminalForm form = TerminalFormFor(TerminalProgramName(terminal));
    if (!form.program.empty())
        terminal = lookUpTerminal(form.program);
    return TerminalArguments(terminal, form, words);
}

void ProcessObject::Execute(std::function<void(int status)> onExit)
{
    LaunchRequest request;
    request.argv = Arguments(EnvironmentValue("DESKTOP_SESSION"), EnvironmentValue("PATH"));
    // A terminal that cannot open its window (no D-Bus session, no display) ends at once with its reason.
    request.watchStart = config_.newConsole;
    request.discardOutput = config_.discardOutput;
    request.onExit = std::move(onExit);
    launcher_.Launch(request);
}

} // namespace tolvik
