// init.ini with any JDK folder, main class and java options: written only when no value can move another to a
// different line, and then read back by the launcher as written, never with a main class java takes for an option.
#include "foundation/command_error.h"
#include "foundation/text_lines.h"
#include "fuzz/fuzz_support.h"
#include "packaging/launch_plan.h"
#include "packaging/launcher_settings.h"

#include <variant>

using namespace tolvik;
using namespace tolvik::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An empty input has no first byte to pick the settings kind, so it is skipped.
    if (size == 0)
        return 0;
    // The first byte's remainder mod 3 picks the kind, and its bit of value 4 picks window or
    // console below.
    const auto kind = static_cast<LauncherSettingsKind>(data[0] % 3);
    // The rest of the input, cut at NULs, gives the JDK folder, main class, options and terminal;
    // missing names are empty.
    const auto names = Names(data + 1, size - 1, 4);
    const std::string& jdkDir = names[0];
    const std::string& mainClass = names[1];
    const std::string& options = names[2];
    const std::string& terminal = names[3];
    const ProgramKind programKind = data[0] & 4 ? ProgramKind::Window : ProgramKind::Console;
    const bool javaFx = kind == LauncherSettingsKind::JavaFx;

    std::vector<std::string> lines;
    bool refused = false;
    try {
        lines = LauncherSettingsLines(kind, jdkDir, mainClass, options, programKind, terminal);
    } catch (const CommandError&) {
        refused = true;
    }
    // Runtime settings take any JDK folder; the other kinds refuse one holding a control
    // character.
    const bool rootRefused = kind != LauncherSettingsKind::Runtime && HasControlCharacter(jdkDir);
    // Only JavaFX settings refuse options, and only for a CR or LF, not for other control
    // characters.
    const bool optionsRefused = javaFx && options.find_first_of("\r\n") != std::string::npos;
    // Refusal must equal exactly this union of causes, so an extra or missing refusal stops the
    // run.
    TOLVIK_FUZZ_CHECK(refused
        == (LooksLikeOption(mainClass) || HasControlCharacter(mainClass) || rootRefused || optionsRefused
            || HasControlCharacter(terminal)));
    if (refused)
        return 0;

    // Joining and splitting back must give the same lines, so no value spilled onto another line.
    const std::string text = JoinLines(lines);
    TOLVIK_FUZZ_CHECK(SplitLines(text) == lines);
    TOLVIK_FUZZ_CHECK(lines[1] == mainClass);
    const auto parsed = ParseLaunchSettings(text, javaFx);
    // A parse giving anything other than LaunchSettings is not checked further.
    if (const auto* settings = std::get_if<LaunchSettings>(&parsed)) {
        TOLVIK_FUZZ_CHECK(!LooksLikeOption(settings->mainClass));
        TOLVIK_FUZZ_CHECK(settings->console == (programKind == ProgramKind::Console));
        const auto arguments = LaunchArguments(*settings, "/home/pupil/program", true, {});
        // The arguments end with "-cp", the class path, then the main class, so the class stays
        // the last word java reads.
        TOLVIK_FUZZ_CHECK(arguments[arguments.size() - 3] == "-cp" && arguments.back() == settings->mainClass);
    }
    return 0;
}
