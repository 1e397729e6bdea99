// Times a hand-in of a folder of 100 .java files into a local shared folder (the aim: well under 1 s), and the
// teacher's reading of a task with 30 such hand-ins. Usage: hand_in_bench [folder on the share to time; default /tmp]
#include "classroom/hand_in.h"
#include "classroom/task_hand_ins.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Elapsed steady-clock time since `since`, in seconds as a double.
double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::string base = argc > 1 ? argv[1] : "/tmp";
    // mkdtemp rewrites the trailing XXXXXX in place through base.data(), so afterwards `base`
    // names the folder it created.
    base += "/hand-in-bench-XXXXXX";
    if (!mkdtemp(base.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string program = base + "/Задача";
    const std::string drop = base + "/сдача";
    fs::create_directories(program);
    fs::create_directories(drop);
    // 100 files of 60 one-line classes each, the folder that every pupil hands in.
    for (int i = 0; i < 100; ++i) {
        std::ofstream file(program + "/Class" + std::to_string(i) + ".java");
        for (int line = 0; line < 60; ++line)
            file << "class Class" << i << " { int field" << line << " = " << line << "; }\n";
    }
    double slowest = 0;
    // Each of the 30 hand-ins is timed on its own, and only the slowest is kept for the report.
    for (int pupil = 0; pupil < 30; ++pupil) {
        const auto start = std::chrono::steady_clock::now();
        // Gathering the files is inside the timed span, so each round pays for it again.
        const tolvik::ProgramFiles files = tolvik::CollectProgramFiles(program + "/Class0.java");
        // Only the pupil's name differs between rounds, so the drop folder holds 30 hand-ins of
        // the same task.
        const tolvik::HandInResult result = tolvik::HandIn(
            {drop, "Задача", "Ученик " + std::to_string(pupil), "login", "pc", std::time(nullptr), files.files});
        const double took = Seconds(start);
        if (!result.error.empty()) {
            std::fprintf(stderr, "%s\n", result.error.c_str());
            return 1;
        }
        slowest = took > slowest ? took : slowest;
    }
    std::printf("hand-in of 100 files: slowest of 30 %.3f s (aim: at most 1 s)\n", slowest);
    // The teacher's timing covers both the folder read and choosing each pupil's latest hand-in.
    const auto start = std::chrono::steady_clock::now();
    const tolvik::TaskListing listing = tolvik::ReadTaskFolder(drop, "Задача");
    const auto rows = tolvik::LatestPerPupil(listing.found);
    std::printf("teacher reads 30 hand-ins of 100 files: %.3f s, %zu rows\n", Seconds(start), rows.size());
    fs::remove_all(base);
    return 0;
}
