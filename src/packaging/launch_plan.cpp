// The launchers' reading of init.ini.
#include "packaging/launch_plan.h"

#include "foundation/text_lines.h"

#include <sys/wait.h>

namespace tolvik {
namespace {

const char kBlanks[] = " \t";

// Example: the line -Dname="a b" -Xmx1g gives the two words "-Dname=a b" and "-Xmx1g". There is no
// escaping: the other quote character inside a quoted stretch is kept as it is, and a quote left
// open runs to the end of the line.
std::vector<std::string> SplitOptions(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (char c : line) {
        if (quote) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            // An opening quote starts a word by itself, so '' yields an empty word.
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            // Only a started word is pushed, so runs of blanks make no empty words.
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

} // namespace

std::variant<LaunchSettings, std::string> ParseLaunchSettings(const std::string& text, bool withOptions)
{
    const std::vector<std::string> lines = SplitLines(text);
    LaunchSettings settings;
    settings.runtimeRoot = lines.empty() ? "" : TrimmedBlanks(lines[0]);
    settings.mainClass = lines.size() < 2 ? "" : TrimmedBlanks(lines[1]);
    if (settings.mainClass.empty())
        return std::string("в строке 2 нет главного класса");
    // java would take a word starting with "-" as an option and one starting with "@" as a file of options, and a
    // class name holds no blanks.
    if (settings.mainClass.front() == '-' || settings.mainClass.front() == '@'
        || settings.mainClass.find_first_of(kBlanks) != std::string::npos)
        return "строка 2 не имя класса: " + settings.mainClass;
    if (withOptions && lines.size() >= 3)
        settings.javaOptions = SplitOptions(lines[2]);
    settings.console = lines.size() >= 4 && TrimmedBlanks(lines[3]) == "console";
    // A line of the comment block is no terminal: an older file has its block from line 6 on.
    if (lines.size() >= 5 && lines[4].rfind('#', 0) != 0)
        settings.terminal = TrimmedBlanks(lines[4]);
    return settings;
}

std::string JarNameFor(const std::string& mainClass)
{
    // "app.Main" gives "Main.jar"; a name without a dot is used whole.
    const size_t dot = mainClass.rfind('.');
    return (dot == std::string::npos ? mainClass : mainClass.substr(dot + 1)) + ".jar";
}

std::vector<std::string> LaunchArguments(
    const LaunchSettings& settings, const std::string& folder, bool jarPresent, const std::vector<std::string>& extra)
{
    std::string java = "java";
    if (!settings.runtimeRoot.empty()) {
        const std::string root
            = settings.runtimeRoot.front() == '/' ? settings.runtimeRoot : folder + "/" + settings.runtimeRoot;
        java = root + "/bin/java";
    }
    std::vector<std::string> arguments{java};
    arguments.insert(arguments.end(), settings.javaOptions.begin(), settings.javaOptions.end());
    // The folder comes before the JAR in the class path, e.g. "/opt/p:/opt/p/Main.jar".
    std::string classPath = folder;
    if (jarPresent)
        classPath += ":" + folder + "/" + JarNameFor(settings.mainClass);
    // The options go before -cp and the class, and extra goes after the class, so java hands extra
    // to the program.
    arguments.insert(arguments.end(), {"-cp", classPath, settings.mainClass});
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
}

const char* const kInTerminalMark = "TOLVIK_LAUNCHER_IN_TERMINAL";

LaunchWay ChooseLaunchWay(const LaunchSettings& settings, bool markSet, bool startedFromTerminal, bool hasDisplay)
{
    // The mark wins: inside its own terminal the launcher must not open another one.
    if (markSet)
        return LaunchWay::InOwnTerminal;
    if (settings.console && !startedFromTerminal && hasDisplay)
        return LaunchWay::OpenTerminal;
    return LaunchWay::Direct;
}

std::string ProgramEndedLine(int waitStatus)
{
    std::string line = "Программа завершилась";
    // Exit code 0 adds nothing; exit 3 adds " с кодом 3", and death by signal 9 adds " по сигналу
    // 9".
    if (WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) != 0)
        line += " с кодом " + std::to_string(WEXITSTATUS(waitStatus));
    else if (WIFSIGNALED(waitStatus))
        line += " по сигналу " + std::to_string(WTERMSIG(waitStatus));
    return line + ". Нажмите Enter, чтобы закрыть окно.";
}

} // namespace tolvik
