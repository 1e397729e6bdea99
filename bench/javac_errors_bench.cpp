// javac's errors in the editor, measured two ways.
//
// 1. The corpus: every broken program of tests/data/javac_corpus is compiled with the real javac; the first error
//    javac reports must get a Russian explanation from the shipped table (data/javac_errors.txt) and stand on the
//    line the program's first line names; for the programs whose error javac names by a symptom, the message line
//    must begin with the real cause their second line names. The run-time corpus (tests/data/runtime_corpus) is
//    compiled and run: the uncaught exception must be explained by the run-time table at the line the program
//    names. Prints the share of each.
// 2. The overhead: a 1,000-line program with 100 errors (javac's limit) is compiled once for its real error text;
//    then, again and again, the capture file appears as the compile lines make it appear (a rename once javac has
//    ended) and the time is taken until the editor has marked every error and painted them. Prints the median and
//    the worst of the runs.
//
// Needs javac on the PATH and an X display; bench/README.md says how to run it on a private Xvfb server.
//
//     javac_errors_bench [RUNS]
#include "editing/source_editor.h"
#include "event_loop_timing.h"
#include "running/compile_errors_view.h"
#include "running/error_causes.h"
#include "running/error_explanations.h"
#include "running/javac_diagnostics.h"
#include "running/stack_traces.h"
#include "settings/app_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::MillisecondsSince;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// What the shell command line `command` writes to its standard output.
std::string ShellOutput(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, got);
        pclose(pipe);
    }
    return text;
}

// javac's error stream for `file` compiled in its own folder, as the compile script runs it.
std::string JavacErrors(const fs::path& folder, const std::string& file)
{
    return ShellOutput("cd '" + folder.string() + "' && LC_ALL=C.UTF-8 javac -d classes -encoding utf8 '" + file
        + "' 2>&1 >/dev/null");
}

fs::path TempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "javac-errors-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

// The text after "// expect-cause: " in a corpus program; empty when it has none.
std::string ExpectedCause(const std::string& source)
{
    const std::string mark = "\n// expect-cause: ";
    const size_t at = source.find(mark);
    if (at == std::string::npos)
        return {};
    const size_t start = at + mark.size();
    return source.substr(start, source.find('\n', start) - start);
}

int ScoreCorpus(const fs::path& sourceRoot)
{
    const tolvik::ErrorExplanations table
        = tolvik::ErrorExplanations::Parse(ReadAll(sourceRoot / "data" / tolvik::kErrorTableName));
    const std::vector<std::string> standardNames = tolvik::NamesIn(ReadAll(sourceRoot / "data/class_key/key_java.ini"));
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(sourceRoot / "tests/data/javac_corpus"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    int explained = 0;
    int rightLine = 0;
    int withCause = 0;
    int causeNamed = 0;
    for (const auto& file : files) {
        const std::string source = ReadAll(file);
        const int expectedLine = std::atoi(source.c_str() + source.find(':') + 1);
        const fs::path folder = TempFolder();
        fs::copy_file(file, folder / file.filename());
        const auto diagnostics = tolvik::ParseJavacOutput(JavacErrors(folder, file.filename().string()));
        fs::remove_all(folder);
        if (diagnostics.empty()) {
            std::printf("  %-32s javac found no error\n", file.filename().c_str());
            continue;
        }
        const auto& first = diagnostics.front();
        const bool hasExplanation = table.Explain(first).has_value();
        explained += hasExplanation ? 1 : 0;
        rightLine += first.line == expectedLine ? 1 : 0;
        const std::string line = tolvik::ExplainedErrorLine(first, table, source, standardNames);
        const std::string cause = ExpectedCause(source);
        const bool named = line.rfind("Строка " + std::to_string(first.line) + ": " + cause, 0) == 0;
        if (!cause.empty()) {
            ++withCause;
            causeNamed += named ? 1 : 0;
        }
        std::printf("  %-32s %s%s%s\n", file.filename().c_str(), line.c_str(),
            first.line == expectedLine ? "" : "   <- expected another line",
            cause.empty() || named ? "" : "   <- expected another cause first");
    }
    const double count = static_cast<double>(files.size());
    std::printf("corpus: %zu programs; first error explained in Russian: %d (%.0f %%); on the right line: %d "
                "(%.0f %%)\n",
        files.size(), explained, 100 * explained / count, rightLine, 100 * rightLine / count);
    std::printf("errors javac names by a symptom: %d programs; the real cause named first: %d (%.0f %%)\n", withCause,
        causeNamed, withCause ? 100.0 * causeNamed / withCause : 0.0);
    const bool allGood = explained == static_cast<int>(files.size()) && rightLine == static_cast<int>(files.size());
    return allGood && 10 * causeNamed >= 8 * withCause ? 0 : 1;
}

// The run-time corpus: every program of tests/data/runtime_corpus is compiled and run with the real JDK, its input
// from the line "// input: …" when it has one; the uncaught exception read from its standard error must be
// explained in Russian by the shipped table (not the general words for an exception the table lacks) and land on
// the line "// expect-line: N" names (0: no line of the pupil's file).
int ScoreRunTimeCorpus(const fs::path& sourceRoot)
{
    const tolvik::ErrorExplanations table
        = tolvik::ErrorExplanations::Parse(ReadAll(sourceRoot / "data" / tolvik::kRunTimeErrorTableName));
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot / "tests/data/runtime_corpus")) {
        if (entry.path().extension() == ".java")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    int explained = 0;
    int rightLine = 0;
    for (const auto& file : files) {
        const std::string source = ReadAll(file);
        const int expectedLine = std::atoi(source.c_str() + source.find(':') + 1);
        const std::string packageMark = "package ";
        const size_t packageAt = source.find("\n" + packageMark);
        const std::string packageName = packageAt == std::string::npos
            ? std::string()
            : source.substr(
                packageAt + 1 + packageMark.size(), source.find(';', packageAt) - packageAt - 1 - packageMark.size());
        const std::string className = file.stem().string();
        const std::string qualified = packageName.empty() ? className : packageName + "." + className;
        const fs::path folder = TempFolder();
        fs::copy_file(file, folder / file.filename());
        const std::string command = "cd '" + folder.string() + "' && LC_ALL=C.UTF-8 javac -d . -encoding utf8 '"
            + file.filename().string() + "' && echo 5 | LC_ALL=C.UTF-8 java -cp . " + qualified + " 2>&1 >/dev/null";
        const std::string errors = ShellOutput(command);
        fs::remove_all(folder);
        const auto exception = tolvik::ReadUncaughtException(errors, file.filename().string(), packageName);
        if (!exception) {
            std::printf("  %-32s no uncaught exception\n", file.filename().c_str());
            continue;
        }
        const std::string explanation = tolvik::RunTimeErrorExplanation(*exception, table);
        const bool fromTable = explanation.rfind("Программа остановилась из-за исключения", 0) != 0;
        explained += fromTable ? 1 : 0;
        rightLine += exception->line == expectedLine ? 1 : 0;
        std::printf("  %-32s %s%s\n", file.filename().c_str(), tolvik::RunTimeErrorLine(*exception, table).c_str(),
            exception->line == expectedLine ? "" : "   <- expected another line");
    }
    const double count = static_cast<double>(files.size());
    std::printf(
        "run-time corpus: %zu programs; explained by the table: %d (%.0f %%); on the right line: %d (%.0f %%)\n",
        files.size(), explained, 100 * explained / count, rightLine, 100 * rightLine / count);
    return explained == static_cast<int>(files.size()) && rightLine == static_cast<int>(files.size()) ? 0 : 1;
}

int MeasureOverhead(int runs)
{
    const fs::path work = TempFolder();
    std::string program = "public class Big {\n";
    for (int i = 1; i <= 998; ++i) {
        program += "    static int f" + std::to_string(i) + "(int x) { return x + "
            + (i % 10 == 0 ? "y" + std::to_string(i) : std::to_string(i)) + "; }\n";
    }
    program += "}\n";
    WriteAll(work / "Big.java", program);
    const std::string javacText = JavacErrors(work, "Big.java");
    const size_t errorCount = tolvik::ParseJavacOutput(javacText).size();

    tolvik::AppState state;
    state.CurrentFile = (work / "Big.java").string();
    state.AppDir = "/nonexistent/"; // no table: the time of reading it is measured in the corpus part
    auto* frame = new wxFrame(nullptr, wxID_ANY, "javac_errors_bench", wxDefaultPosition, wxSize(1200, 900));
    auto* editor = new tolvik::SourceEditor(frame);
    auto* messageLine = new wxTextCtrl(frame, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(editor, 1, wxEXPAND);
    sizer->Add(messageLine, 0, wxEXPAND);
    frame->SetSizer(sizer);
    editor->LoadBytes(program);
    const fs::path captures = work / "captures";
    fs::create_directory(captures);
    const std::string captureFile = tolvik::CaptureFileIn(captures.string() + "/", 1);
    int result = 0;
    {
        tolvik::CompileErrorsView view(*editor, *messageLine, state, captureFile);
        bool shown = false;
        bool painted = false;
        Clock::time_point shownAt;
        view.onCaptureShown = [&] {
            shown = true;
            shownAt = Clock::now();
        };
        // The first paint after the marks were set is the one that shows them.
        editor->Bind(wxEVT_STC_PAINTED, [&](wxStyledTextEvent& event) {
            painted = shown;
            event.Skip();
        });
        frame->Show();
        bench::PumpUntil([&] { return frame->IsShownOnScreen(); }, 30);
        const std::string capture
            = std::string("tolvik-javac\0", 13) + work.string() + std::string("\0Big.java\0", 10) + javacText;
        std::vector<double> times;
        std::vector<double> shownTimes;
        for (int run = 0; run < runs; ++run) {
            // Each run scrolls to a different place, so that the painted part holds marks, as after a real compile.
            editor->ScrollToLine((run * 97) % 900);
            bench::PumpUntil([] { return false; }, 0.05);
            WriteAll(captureFile + ".part", capture + std::string(run % 2, '\n')); // a new file each time
            shown = false;
            painted = false;
            const auto start = Clock::now();
            fs::rename(captureFile + ".part", captureFile);
            if (!bench::PumpUntil([&] { return painted; }, 30)) {
                std::fprintf(stderr, "javac_errors_bench: the capture was not picked up and painted\n");
                result = 1;
                break;
            }
            times.push_back(MillisecondsSince(start));
            shownTimes.push_back(std::chrono::duration<double, std::milli>(shownAt - start).count());
            if (view.MarkedLines().size() != errorCount) {
                std::fprintf(
                    stderr, "javac_errors_bench: %zu of %zu errors marked\n", view.MarkedLines().size(), errorCount);
                result = 1;
                break;
            }
        }
        if (!times.empty()) {
            std::sort(times.begin(), times.end());
            std::printf("overhead, 1,000-line file, %zu errors marked, %zu runs: median %.1f ms, worst %.1f ms "
                        "(from the capture's rename to the marks painted)\n",
                errorCount, times.size(), times[times.size() / 2], times.back());
            std::sort(shownTimes.begin(), shownTimes.end());
            std::printf("  of which until the marks were set: median %.1f ms, worst %.1f ms\n",
                shownTimes[shownTimes.size() / 2], shownTimes.back());
            // For comparison: a paint of the same window that shows nothing new (the X server's share).
            std::vector<double> repaints;
            for (int run = 0; run < 10; ++run) {
                const auto start = Clock::now();
                editor->Refresh();
                editor->Update();
                repaints.push_back(MillisecondsSince(start));
            }
            std::sort(repaints.begin(), repaints.end());
            std::printf("  a plain repaint of the same window: median %.1f ms\n", repaints[repaints.size() / 2]);
        }
    }
    frame->Destroy();
    fs::remove_all(work);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    int result = ScoreCorpus(TOLVIK_SOURCE_DIR);
    result |= ScoreRunTimeCorpus(TOLVIK_SOURCE_DIR);
    int wxArgc = 1;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(wxArgc, argv)) {
        std::fprintf(stderr, "javac_errors_bench: no display\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    result |= MeasureOverhead(runs);
    wxEntryCleanup();
    return result;
}
