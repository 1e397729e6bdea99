// A pupil's hand-in: the program and the other .java files of its folder copied into the shared folder as
// <папка>/<задание>/<ученик>-<время>/ with an info file (сведения.txt: name, login, machine, time, each file's
// SHA-256). The copy is written under a temporary name and renamed when complete, so the teacher never sees half of
// it; it never replaces another hand-in, and nothing is opened through a symbolic link another pupil could have
// planted: every step works relative to the folder opened before it (openat, O_NOFOLLOW).
#pragma once

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tolvik {

// The most files and bytes of a file a hand-in takes, and the teacher's table reads.
inline constexpr std::size_t kMostHandInFiles = 100;
inline constexpr std::size_t kMostHandInFileBytes = 1024 * 1024;
// All the files of one hand-in together: a table of thirty pupils stays a few megabytes to read.
inline constexpr std::size_t kMostHandInBytes = 4 * 1024 * 1024;
// The info file's name inside a hand-in; no .java file can take it.
inline constexpr char kHandInInfoName[] = "сведения.txt";
// The start of a hand-in folder's name while it is being written.
inline constexpr char kHandInPartPrefix[] = ".сдаётся-";

struct HandInFile {
    std::string name; // a plain file name, no '/'
    std::string bytes;
};

struct HandInInfo {
    std::string pupilName;
    std::string login;
    std::string machine;
    std::string time; // "2026-12-18 10:15:42", local time: sorts as it reads
    std::string task;
    std::vector<std::pair<std::string, std::string>> files; // name, SHA-256 in hex
};

// `text` made a single safe file name: '/', control characters and invalid UTF-8 become '_', blanks at the ends are
// dropped, a leading '.' becomes '_', at most 60 bytes (never cutting a letter); "без_имени" when nothing is left.
std::string SafeFolderName(std::string_view text);

// The task a program is handed in as: the name of its folder, or its public class (`className`) when the folder is
// one of `generalFolders` (the home or documents folder, which hold many programs) or has no name.
std::string TaskNameFor(
    const std::string& sourcePath, const std::string& className, const std::vector<std::string>& generalFolders);

struct ProgramFiles {
    std::vector<HandInFile> files; // the program first, then the other .java files by name
    std::string error; // Russian, with what to do; empty when the files were read
    std::vector<std::string> notes; // Russian: files left out (links, odd names)
};

// The program `sourcePath` and the other .java files of its folder: regular files only (links are left out), not
// more than kMostHandInFiles, none larger than kMostHandInFileBytes.
ProgramFiles CollectProgramFiles(const std::string& sourcePath);

// The info file's text and its reading back; std::nullopt when `text` is not one (no name line, a bad checksum).
std::string FormatHandInInfo(const HandInInfo& info);
std::optional<HandInInfo> ParseHandInInfo(std::string_view text);

// The time as the info file and the folder's name say it.
std::string InfoTime(std::time_t when);
std::string FolderTime(std::time_t when); // "2026-12-18_10-15-42"

struct HandInRequest {
    std::string dropFolder; // the shared folder
    std::string task; // as shown to the pupil; made a safe name here
    std::string pupilName;
    std::string login;
    std::string machine;
    std::time_t when = 0;
    std::vector<HandInFile> files;
};

struct HandInResult {
    std::string error; // Russian, with what to do; empty on success
    std::string folderName; // the hand-in's folder inside the task's folder
};

// Writes the hand-in. On failure nothing of it is left in the shared folder.
HandInResult HandIn(const HandInRequest& request);

} // namespace tolvik
