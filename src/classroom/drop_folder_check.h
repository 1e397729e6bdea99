// Whether the shared hand-in folder keeps pupils' work apart. The safe shape is a mailbox: sticky, writable by the
// class (its group, or everybody) and not readable by it (1733, or 1730 with the class's group), so that a pupil
// may add a hand-in but neither list the others nor rename or remove them. Anything else is said in Russian before
// a hand-in is written; only a folder this user cannot write into at all refuses the hand-in.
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

// The judgement of a folder's mode bits (st_mode), for a folder this user may or may not write into.
DropFolderCheck JudgeDropFolderMode(mode_t mode, bool writableByThisUser);

// Looks at `folder` (a link the teacher made to the share is followed): missing, not a folder, not writable by this
// user, or the warnings of its rights.
DropFolderCheck CheckDropFolder(const std::string& folder);

// All the warnings on one line, for the message line or the hand-in window; empty when there are none.
std::string WarningsLine(const DropFolderCheck& check);

} // namespace tolvik
