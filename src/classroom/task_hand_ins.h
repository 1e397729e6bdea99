// The teacher's side of the shared folder: the tasks in it and each task's hand-ins, read without trusting any of
// them. Every hand-in is judged (complete, half-written, a link, too many files, a file too large, changed after it
// was handed in, an info file missing) and kept as a row, so the table says what is wrong instead of leaving it out;
// nothing outside the task's folder is opened.
#pragma once

#include "classroom/hand_in.h"

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tolvik {

enum class HandInState {
    Complete,
    HalfWritten,
    Link,
    NotFolder,
    NoInfo,
    TooManyFiles,
    FileTooLarge,
    Changed,
    Unreadable
};

// The word the table shows for a state ("Сдана", "Не дописана", "Ссылка — не читалась", ...).
std::string HandInStateWord(HandInState state);

struct HandInFound {
    std::string folderName; // as the file system gives it
    HandInState state = HandInState::Unreadable;
    HandInInfo info; // what the info file claims
    std::string ownerLogin; // who owns the hand-in's folder on the server: shown beside the claimed name
    std::vector<HandInFile> files; // the files the info file lists, read and checked (complete hand-ins only)
};

// The most entries of a task's folder read: a folder flooded with names still shows its first hand-ins.
inline constexpr std::size_t kMostTaskEntries = 2000;

struct TaskListing {
    std::vector<HandInFound> found;
    std::string error; // Russian: the task's folder could not be read
    bool cut = false; // more than kMostTaskEntries entries
    std::string ownerWarning; // Russian: a pupil, not the teacher, owns the task's folder and can read it all
};

// The tasks of the shared folder: its subfolders (no links, no hidden ones), sorted.
std::vector<std::string> ListTasks(const std::string& dropFolder);

// The warning for a task's folder owned by `owner` when the teacher is `teacher`: empty for the teacher's own
// folder or root's, else it names the pupil who made it ("Папку задания создал ученик <login>: …").
std::string TaskFolderOwnerWarning(uid_t owner, uid_t teacher);

// Every hand-in of `task` in `dropFolder`; the hand-ins are read whoever owns the task's folder.
TaskListing ReadTaskFolder(const std::string& dropFolder, const std::string& task);

// One hand-in per pupil (the same name and login): the latest complete one, else the latest of the pupil's. Rows
// without an info file stand alone under their folder's name. Sorted by name.
std::vector<HandInFound> LatestPerPupil(std::vector<HandInFound> all);

// The key a pupil's row is known by between checks.
std::string PupilKey(const HandInFound& found);

} // namespace tolvik
