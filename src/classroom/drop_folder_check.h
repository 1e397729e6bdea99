// Whether the shared hand-in folder keeps pupils' work apart. The safe shape is a mailbox: the teacher's folder with
// a group only teachers are in, setgid and sticky, writable and enterable by everybody but not readable (3733), so
// that a pupil may add a hand-in but neither list the others nor rename or remove them, and every hand-in inherits
// the teachers' group: its folder and files are then closed to the other pupils (0750/0640) even to one who guesses
// a name. Anything else is said in Russian before a hand-in is written; only a folder this user cannot write into at
// all refuses the hand-in.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace tolvik {

struct DropFolderCheck {
    bool usable = false; // a hand-in can be written there
    std::string refusal; // Russian, with what to do, when not usable
    std::vector<std::string> warnings; // Russian: what the rights let other pupils do with handed-in work
};

// The rights a hand-in's folder and files get inside a folder of mode `holderMode`. Without the setgid bit the
// hand-in would keep the pupil's own group, which the teacher is not in: it must then be readable by everybody for
// the teacher's table to read it, and so by any pupil who guesses its name.
struct HandInModes {
    mode_t folder = 0755;
    mode_t file = 0644;
    bool readableByOthers = true;
};
HandInModes HandInModesFor(mode_t holderMode);

// The warning a task's folder that does not exist yet gets: the pupil's hand-in would create it and own it.
std::string MissingTaskFolderWarning(const std::string& task);

// The judgement of a folder's mode bits (st_mode), for a folder this user may or may not write into.
DropFolderCheck JudgeDropFolderMode(mode_t mode, bool writableByThisUser);

// Looks at `folder` (a link the teacher made to the share is followed): missing, not a folder, not writable by this
// user, or the warnings of its rights.
DropFolderCheck CheckDropFolder(const std::string& folder);

// As CheckDropFolder, plus the warning of a task's folder the hand-in would have to create.
DropFolderCheck CheckDropFolder(const std::string& folder, const std::string& task);

// All the warnings on one line, for the message line or the hand-in window; empty when there are none.
std::string WarningsLine(const DropFolderCheck& check);

} // namespace tolvik
