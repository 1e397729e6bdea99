// The tests of a program: a folder named after its source file beside it (for Sq.java, Sq.tests/) holding pairs
// NAME.in / NAME.out, the input and the expected answer. A teacher copies the folder with the task; the pupil may
// add pairs from the input/output panel. Names and paths are UTF-8 bytes as the file system gives them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tolvik {

struct TestCase {
    std::string name; // NAME of NAME.in
    std::string inputPath;
    std::string answerPath; // NAME.out; it may be missing
    bool hasAnswer = false;
};

struct TestFolder {
    std::string path; // the folder, without a final "/"
    std::vector<TestCase> tests; // in natural order: 2 before 10
    std::size_t testsInFolder = 0; // how many the folder holds; more than tests.size() when it was cut
    // Empty when the folder could be read; else a Russian message saying what is wrong and what to do.
    std::string error;
    // Russian notes on what was left out (names with control characters, tests beyond the most a check runs).
    std::vector<std::string> notes;
};

// The most tests one check runs: each is a start of the JVM, and a folder of thousands would keep the machine busy
// for half an hour.
inline constexpr std::size_t kMaxTestsPerCheck = 1000;

// The test folder of `sourcePath`: "/w/Sq.java" gives "/w/Sq.tests" (the name without its last extension).
std::string TestFolderOf(const std::string& sourcePath);

// Reads the pairs of `folder`. Folders named NAME.in are ignored, and so is a NAME.out without its NAME.in. Links,
// FIFOs and the like are tests too (lstat, nothing is opened here): reading them is what refuses them, so that the
// check says why (test_files.h).
TestFolder ReadTestFolder(const std::string& folder);

// The name the next added test gets: one more than the greatest number among the names, "1" for none.
std::string NextTestName(const std::vector<TestCase>& tests);

// Writes a new pair NAME.in / NAME.out into `folder` (made when missing) under the next free number, and gives
// the name. Never replaces a file. Throws CommandError (Russian) when the folder or a file cannot be written.
std::string AddTest(const std::string& folder, const std::string& input, const std::string& answer);

// Deletes the pair `name` of `folder` (either file may be missing). Throws CommandError (Russian) when a file
// exists and cannot be deleted.
void DeleteTest(const std::string& folder, const std::string& name);

// `name` as it can be shown: control characters and invalid UTF-8 bytes as "?".
std::string PrintableTestName(const std::string& name);

} // namespace tolvik
