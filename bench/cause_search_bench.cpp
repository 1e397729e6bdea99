// The cause search measured on bench/cause_corpus: each program is checked by the real compile service, the search
// runs with the real clock and its budget, and the edit it finds is compared with the teacher's fix (the same tokens
// after the edit). Prints one line per program, then the share of real causes named, the share of wrong causes and
// the time per search. With --corpus DIR, the programs of DIR instead; those without an .expected file (the project's
// javac corpus names only the line of the first error, "// expect-line: N") are listed with the cause found, for a
// reader to judge, and counted as "on the line" when the edit lies within a line of it.
// With --checks-only the budget is its 60 checks alone, without the 300 ms: the rules' share apart from the speed of a
// loaded machine. Usage: cause_search_bench [--checks-only] [--corpus DIR] [compile-service.jar]
#include "cause_finding/cause_search.h"
#include "cause_finding/cause_texts.h"
#include "cause_finding/service_checker.h"
#include "foundation/file_queries.h"
#include "running/error_causes.h"
#include "running/source_tokens.h"
#include "support/service_channel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace tolvik;

namespace {

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string TokensOf(const std::string& text)
{
    std::string joined;
    for (const auto& token : SignificantTokens(text))
        joined.append(token.text).push_back('\x1f');
    return joined;
}

// The teacher's fixes: "fix N: the line as it should be" ("\n" for a line break), or "fix: none".
std::vector<std::string> FixedTexts(const std::string& source, const std::string& expected)
{
    std::vector<std::string> texts;
    const std::regex fix(R"(^fix (\d+): ?(.*)$)");
    std::istringstream lines(expected);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, fix))
            continue;
        std::vector<std::string> sourceLines;
        std::istringstream in(source);
        for (std::string l; std::getline(in, l);)
            sourceLines.push_back(l);
        std::string replacement = match[2];
        for (size_t at; (at = replacement.find("\\n")) != std::string::npos;)
            replacement.replace(at, 2, "\n");
        sourceLines.at(std::stoul(match[1]) - 1) = replacement;
        std::string text;
        for (const auto& l : sourceLines)
            text += l + "\n";
        texts.push_back(text);
    }
    return texts;
}

double Now()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path corpus = fs::path(TOLVIK_SOURCE_DIR) / "bench" / "cause_corpus";
    SearchBudget budget;
    if (!args.empty() && args[0] == "--checks-only") {
        budget.milliseconds = 1e9;
        args.erase(args.begin());
    }
    if (args.size() >= 2 && args[0] == "--corpus") {
        corpus = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    const std::string jar = !args.empty() ? args[0] : TOLVIK_STAGE_DIR "/helpers/compile-service.jar";
    std::string words;
    for (const auto& entry : fs::directory_iterator(fs::path(TOLVIK_SOURCE_DIR) / "data" / "class_key"))
        words += Read(entry.path()) + "\n";
    const std::vector<std::string> knownNames = NamesIn(words);

    char folderTemplate[] = "/tmp/cause-bench-XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    testing::ServiceProcess service;
    const auto ready = service.Start(jar, folder + "/service.sock", {});
    if (!ready || ready->Head().word != "ready") {
        std::cerr << "the compile service did not start: " << jar << "\n";
        return 1;
    }
    testing::ServiceProcessChannel channel(service);
    // One checker for the whole run: its message numbers never repeat, so a late answer is never taken for another.
    ServiceChecker checker(channel, folder, "Main.java", 20000);
    std::vector<fs::path> programs;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (entry.path().extension() == ".java")
            programs.push_back(entry.path());
    }
    std::sort(programs.begin(), programs.end());
    int skipped = 0, withFix = 0, named = 0, withoutFix = 0, fellBack = 0, wrong = 0, unjudged = 0, found = 0,
        onLine = 0;
    std::vector<double> times;
    for (const auto& program : programs) {
        const std::string source = Read(program);
        const fs::path expectedFile = fs::path(program).replace_extension(".expected");
        const bool judged = fs::exists(expectedFile);
        const std::vector<std::string> fixes
            = judged ? FixedTexts(source, Read(expectedFile)) : std::vector<std::string>();
        // The file as its public class names it: the corpus's programs are all "Main", the project's named by file.
        std::smatch publicClass;
        const bool hasPublicClass = std::regex_search(source, publicClass, std::regex(R"(public\s+class\s+(\w+))"));
        checker.SetFileName(hasPublicClass ? publicClass[1].str() + ".java" : program.filename().string());
        const CheckAnswer first = checker.Check(source, CheckMode::Attribute);
        if (first.state != CheckAnswer::State::Error) {
            std::printf("%-34s the service gave no error to start from\n", program.filename().c_str());
            ++skipped;
            continue;
        }
        CauseRequest request{source, first.error, 1, knownNames};
        const double start = Now();
        const auto cause = FindCause(
            request, checker, Now, [] { return 1L; }, budget);
        if (checker.Broken()) {
            std::fprintf(stderr, "the compile service stopped answering at %s\n", program.filename().c_str());
            return 1;
        }
        const double took = Now() - start;
        times.push_back(took);
        const bool right = cause && std::any_of(fixes.begin(), fixes.end(), [&](const std::string& fixed) {
            return TokensOf(fixed) == TokensOf(Applied(source, cause->edit));
        });
        const char* verdict;
        if (!judged) {
            ++unjudged;
            std::smatch match;
            const std::regex expectLine(R"(// expect-line: (\d+))");
            const int line = std::regex_search(source, match, expectLine) ? std::stoi(match[1]) : first.error.line;
            const bool near = cause && std::abs(PlaceOfEdit(source, cause->edit).line - line) <= 1;
            found += cause ? 1 : 0;
            onLine += near ? 1 : 0;
            verdict = cause ? (near ? "found" : "FAR") : "table";
        } else if (fixes.empty()) {
            ++withoutFix;
            verdict = cause ? (++wrong, "WRONG (no single edit expected)") : (++fellBack, "table");
        } else {
            ++withFix;
            verdict = right ? (++named, "named") : cause ? (++wrong, "WRONG") : "table";
        }
        std::printf("%-34s %-7s %6.0f ms %3d checks  %s\n", program.filename().c_str(), verdict, took,
            cause ? cause->checks : 0, cause ? CauseSentence(source, cause->edit).c_str() : "—");
    }
    std::sort(times.begin(), times.end());
    if (skipped > 0)
        std::printf("\nskipped (the service answered no error): %d\n", skipped);
    if (unjudged > 0)
        std::printf(
            "\nwithout a teacher's fix: %d, a cause found for %d, %d of them within a line of the error's line\n",
            unjudged, found, onLine);
    const int total = withFix + withoutFix;
    std::printf("\nprograms: %d (%d mended by one edit, %d not)\n", total, withFix, withoutFix);
    std::printf("real cause named: %d of %d (%.0f%%)\n", named, withFix, 100.0 * named / std::max(withFix, 1));
    std::printf("table kept where no single edit mends: %d of %d\n", fellBack, withoutFix);
    std::printf("wrong cause named: %d of %d (%.0f%%)\n", wrong, total, 100.0 * wrong / std::max(total, 1));
    std::printf("search time: median %.0f ms, worst %.0f ms\n", times[times.size() / 2], times.back());

    // The main loop's share on a file of 10,000 lines: making the candidates, and the longest step (judging an answer
    // and making the next text and its message).
    std::string large = "public class Main {\n    public static void main(String[] args) {\n";
    for (int line = 0; line < 10000; ++line)
        large += "        total = total + " + std::to_string(line) + " * (a + b) - c / d;\n";
    large += "        int x = 2 y;\n    }\n}\n";
    const FirstError error{10003, 17, "compiler.err.expected"};
    double start = Now();
    CauseSearch search({large, error, 1, knownNames}, {1e9, 60}, 0);
    const double making = Now() - start;
    double longestStep = 0;
    for (int step = 0; step < 60; ++step) {
        start = Now();
        const auto trial = search.Next(0);
        if (!trial)
            break;
        const std::string message = TryMessage(step, trial->mode, folder, "Main.java", trial->text);
        search.Answer({CheckAnswer::State::Error, error});
        longestStep = std::max(longestStep, Now() - start);
    }
    std::printf("10,000 lines: candidates made in %.1f ms, longest step %.1f ms\n", making, longestStep);
    fs::remove_all(folder);
    return 0;
}
