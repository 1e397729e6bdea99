// The cause search measured on bench/cause_corpus: each program is checked by the real compile service, the search
// runs with the real clock and its budget, and the edit it finds is compared with the teacher's fix (the same tokens
// after the edit). Prints one line per program, then the share of real causes named, the share of wrong causes and
// the time per search. Usage: cause_search_bench [compile-service.jar [java]]
#include "cause_finding/cause_search.h"
#include "cause_finding/cause_texts.h"
#include "cause_finding/service_checker.h"
#include "foundation/file_queries.h"
#include "running/error_causes.h"
#include "running/source_tokens.h"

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
    const std::string jar = argc > 1 ? argv[1] : TOLVIK_STAGE_DIR "/helpers/compile-service.jar";
    const std::string java = argc > 2 ? argv[2] : "java";
    const fs::path corpus = fs::path(TOLVIK_SOURCE_DIR) / "bench" / "cause_corpus";
    std::string words;
    for (const auto& entry : fs::directory_iterator(fs::path(TOLVIK_SOURCE_DIR) / "data" / "class_key"))
        words += Read(entry.path()) + "\n";
    const std::vector<std::string> knownNames = NamesIn(words);

    char folderTemplate[] = "/tmp/cause-bench-XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    StartedService service(java, jar, folder + "/service.sock");
    if (!service.WaitReady(30000)) {
        std::cerr << "the compile service did not start: " << jar << "\n";
        return 1;
    }
    ServiceChecker checker(service.ToService(), service.FromService(), folder, "Main.java");

    std::vector<fs::path> programs;
    for (const auto& entry : fs::directory_iterator(corpus)) {
        if (entry.path().extension() == ".java")
            programs.push_back(entry.path());
    }
    std::sort(programs.begin(), programs.end());
    int withFix = 0, named = 0, withoutFix = 0, fellBack = 0, wrong = 0;
    std::vector<double> times;
    for (const auto& program : programs) {
        const std::string source = Read(program);
        const std::string expected = Read(fs::path(program).replace_extension(".expected"));
        const std::vector<std::string> fixes = FixedTexts(source, expected);
        const CheckAnswer first = checker.Check(source, CheckMode::Attribute);
        if (first.state != CheckAnswer::State::Error) {
            std::cerr << program.filename().string() << ": the service found no error\n";
            return 1;
        }
        CauseRequest request{source, first.error, 1, knownNames};
        const double start = Now();
        const auto cause = FindCause(request, checker, Now, [] { return 1L; });
        const double took = Now() - start;
        times.push_back(took);
        const bool right = cause && std::any_of(fixes.begin(), fixes.end(), [&](const std::string& fixed) {
            return TokensOf(fixed) == TokensOf(Applied(source, cause->edit));
        });
        const char* verdict;
        if (fixes.empty()) {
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
    const int total = withFix + withoutFix;
    std::printf("\nprograms: %d (%d mended by one edit, %d not)\n", total, withFix, withoutFix);
    std::printf("real cause named: %d of %d (%.0f%%)\n", named, withFix, 100.0 * named / std::max(withFix, 1));
    std::printf("table kept where no single edit mends: %d of %d\n", fellBack, withoutFix);
    std::printf("wrong cause named: %d of %d (%.0f%%)\n", wrong, total, 100.0 * wrong / std::max(total, 1));
    std::printf("search time: median %.0f ms, worst %.0f ms\n", times[times.size() / 2], times.back());
    fs::remove_all(folder);
    return 0;
}
