#include "tests/support/FileRights.h"

#include <grp.h>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/xattr.h>

#include <acl/libacl.h>

bool SetAcl(const std::filesystem::path& path, const char* text, bool folderDefault)
{
    acl_t acl = acl_from_text(text);
    if (acl == nullptr) return false;
    const bool set = acl_set_file(path.c_str(), folderDefault ? ACL_TYPE_DEFAULT : ACL_TYPE_ACCESS, acl) == 0;
    acl_free(acl);
    return set;
}

std::string AclOf(const std::filesystem::path& path)
{
    acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (acl == nullptr) return {};
    std::string text;
    if (acl_equiv_mode(acl, nullptr) != 0) {
        char* written = acl_to_any_text(acl, nullptr, '\n', TEXT_NUMERIC_IDS);
        if (written != nullptr) text = std::string(written) + "\n";
        acl_free(written);
    }
    acl_free(acl);
    return text;
}

std::string AttributeOf(const std::filesystem::path& path, const char* name)
{
    std::string value(65536, '\0');
    const ssize_t size = getxattr(path.c_str(), name, value.data(), value.size());
    value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    return value;
}

bool SetAttribute(const std::filesystem::path& path, const char* name, const std::string& value)
{
    return setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

struct stat StatusOf(const std::filesystem::path& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) status = {};
    return status;
}

uid_t UnusedUserId(uid_t from)
{
    uid_t id = from;
    while (getpwuid(id) != nullptr)
        ++id;
    return id;
}

gid_t UnusedGroupId(gid_t from)
{
    gid_t id = from;
    while (getgrgid(id) != nullptr)
        ++id;
    return id;
}
