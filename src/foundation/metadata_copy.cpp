// Reading a file's owner, attributes and ACL, and giving them to the file that replaces it.
#include "foundation/metadata_copy.h"

#include <acl/libacl.h>
#include <cerrno>
#include <sys/xattr.h>
#include <unistd.h>

namespace tolvik::file_internals {

namespace {

// Reads one extended attribute through `get` (a getxattr or fgetxattr call with the size as the last argument).
// Returns 0 or errno; retries when the value grows between asking its size and reading it.
template <typename Get> int ReadAttribute(Get get, std::string& value)
{
    for (;;) {
        ssize_t size = get(nullptr, 0);
        if (size < 0)
            return errno;
        value.resize(static_cast<size_t>(size));
        if (size == 0)
            return 0; // asking again with no room would only ask for the size again
        ssize_t got = get(value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<size_t>(got));
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
}

bool IsAclAttribute(const std::string& name)
{
    return name == "system.posix_acl_access" || name == "system.posix_acl_default";
}

} // namespace

int CopyOwnerAndGroup(int fd, const struct stat& old)
{
    struct stat fresh;
    if (::fstat(fd, &fresh) != 0)
        return errno;
    if ((fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return errno;
    return 0;
}

int CopyPermissionBits(int fd, const struct stat& old)
{
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

bool ReadExtraMetadata(const std::string& target, ExtraMetadata& out)
{
    std::string names;
    int err = ReadAttribute([&](char* buf, size_t size) { return ::listxattr(target.c_str(), buf, size); }, names);
    if (err != 0 && err != ENOTSUP)
        return false;
    for (size_t start = 0; start < names.size();) {
        size_t end = names.find('\0', start);
        if (end == std::string::npos)
            end = names.size();
        std::string name = names.substr(start, end - start);
        start = end + 1;
        if (name.empty() || IsAclAttribute(name))
            continue;
        std::string value;
        err = ReadAttribute(
            [&](char* buf, size_t size) { return ::getxattr(target.c_str(), name.c_str(), buf, size); }, value);
        if (err == ENODATA)
            continue; // removed since it was listed
        if (err != 0)
            return false;
        out.attributes.emplace_back(std::move(name), std::move(value));
    }

    out.acl = Acl(::acl_get_file(target.c_str(), ACL_TYPE_ACCESS));
    if (!out.acl.get())
        return errno == ENOTSUP || errno == ENOSYS;
    int equivalent = ::acl_equiv_mode(out.acl.get(), nullptr);
    if (equivalent < 0)
        return false;
    out.aclExtended = equivalent == 1;
    return true;
}

bool ApplyExtraMetadata(int fd, const ExtraMetadata& extra)
{
    for (const auto& attribute : extra.attributes) {
        const std::string& name = attribute.first;
        const std::string& value = attribute.second;
        // Labels the new file already got (a security module's, say) need not be set, and the user may lack the
        // right to set them.
        std::string present;
        if (ReadAttribute([&](char* buf, size_t size) { return ::fgetxattr(fd, name.c_str(), buf, size); }, present)
                == 0
            && present == value)
            continue;
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    if (!extra.acl.get())
        return true;
    bool set = extra.aclExtended;
    if (!set) {
        // The folder's default ACL may have given the new file entries the old one did not have; a minimal ACL
        // removes them.
        Acl inherited(::acl_get_fd(fd));
        set = !inherited.get() || ::acl_equiv_mode(inherited.get(), nullptr) != 0;
    }
    return !set || ::acl_set_fd(fd, extra.acl.get()) == 0;
}

} // namespace tolvik::file_internals
