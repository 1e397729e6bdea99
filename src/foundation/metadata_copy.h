// Giving a replacement file what the file it replaces had: owner and group, extended attributes, ACL and
// permission bits. Only the foundation's own file code uses these.
#pragma once

#include "foundation/file_handles.h"

#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace tolvik::file_internals {

// Gives the file open as `fd` the owner and group of `old` where they differ. Changing either clears the
// set-user-ID and set-group-ID bits, which CopyPermissionBits puts back. Only root may give a file away, and others
// may only pick a group they are in. Returns 0 or errno; EPERM, and EINVAL for an owner this system cannot
// represent, mean the user may not give the file that owner or group.
int CopyOwnerAndGroup(int fd, const struct stat& old);

// Gives the file open as `fd` the permission bits of `old`, set-user-ID, set-group-ID and sticky bit included.
// Returns 0 or errno.
int CopyPermissionBits(int fd, const struct stat& old);

// What a replacement must be given beyond owner and permission bits: extended attributes and the ACL.
struct ExtraMetadata {
    std::vector<std::pair<std::string, std::string>> attributes; // name, value; the ACL's own names excluded
    Acl acl; // the file's access ACL; null where the file system has none
    bool aclExtended = false; // more than the permission bits say
};

// Reads the extended attributes and the ACL of the file `target`. False when something cannot be read: a
// replacement could not be made the same, so the caller writes in place.
bool ReadExtraMetadata(const std::string& target, ExtraMetadata& out);

// Gives the new file open as `fd` the old one's attributes and ACL. False when the file system or the user's rights
// refuse any of them, so the caller writes in place instead of dropping it.
bool ApplyExtraMetadata(int fd, const ExtraMetadata& extra);

} // namespace tolvik::file_internals
