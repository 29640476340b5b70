/*
 * Wraps POSIX file calls so that failures come back as return values with an optional reason
 * instead of exceptions. The helpers pass the cause through errno: one sorts it into a kind,
 * another turns it into text. Both must therefore run before any other call can change it.
 */
#include "engine/platform/files/file_system.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

// `st` is read only when the call succeeded. ENOTDIR counts as missing because a parent in the
// path is not a folder; other errors, such as a denied permission, say nothing about existence and
// give Unknown.
FileKind KindFrom(int result, const struct stat& st) {
    if (result != 0) return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unknown;
    if (S_ISREG(st.st_mode)) return FileKind::File;
    if (S_ISDIR(st.st_mode)) return FileKind::Folder;
    if (S_ISLNK(st.st_mode)) return FileKind::Link;
    return FileKind::Other;
}

bool Fail(std::string* error) {
    if (error) *error = ErrorText(errno);
    return false;
}

}  // namespace

// Follows links: a link to a folder is a Folder, and a link whose target is gone is Missing. Link
// itself can only come from EntryKindOf.
FileKind KindOf(const std::filesystem::path& path) {
    struct stat st;
    const int result = ::stat(path.c_str(), &st);
    return KindFrom(result, st);
}

FileKind EntryKindOf(const std::filesystem::path& path) {
    struct stat st;
    const int result = ::lstat(path.c_str(), &st);
    return KindFrom(result, st);
}

std::optional<uint64_t> RegularFileSize(const std::filesystem::path& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<uint64_t>(st.st_size);
}

// Tries mkdir first and looks afterwards, so a folder that another process makes in the meantime
// still counts as success.
bool CreateFolder(const std::filesystem::path& folder, std::string* error) {
    if (::mkdir(folder.c_str(), 0777) == 0) return true;
    const int why = errno;
    if (why == EEXIST && KindOf(folder) == FileKind::Folder) return true;
    // KindOf may have changed errno, so it is set again from the saved value. When something other
    // than a folder holds the name, the reason becomes "not a directory" instead of "exists".
    errno = why == EEXIST ? ENOTDIR : why;
    return Fail(error);
}

bool CreateFolders(const std::filesystem::path& folder, std::string* error) {
    if (folder.empty()) {
        errno = ENOENT;
        return Fail(error);
    }
    if (KindOf(folder) == FileKind::Folder) return true;
    // Each folder from the top down; one that exists already is passed over.
    std::filesystem::path partial;
    // For "a/b/c" this makes "a", "a/b" and "a/b/c" in turn. A failure stops the walk, and the
    // folders already made remain.
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        // These parts still join `partial`, but there is nothing to create for them; an empty part
        // comes from a trailing slash.
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        if (!CreateFolder(partial, error)) return false;
    }
    return true;
}

// An existing file at `to` is replaced. A rename across file systems fails, as nothing is copied.
bool RenamePath(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string* error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    return Fail(error);
}

bool RemovePath(const std::filesystem::path& path, std::string* error) {
    if (::remove(path.c_str()) == 0) return true;
    // A path already gone returns false but leaves `error` untouched, which sets it apart from a
    // real failure. A folder is removed only when empty.
    if (errno == ENOENT) return false;
    return Fail(error);
}

// A folder that cannot be opened gives an empty list, just like an empty one. Names come unsorted,
// in readdir's order.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

std::string ErrorText(int error_number) {
#ifdef __EMSCRIPTEN__
    // The page's file system is in memory: only these come up, and libc's table of every
    // message stays out of the page.
    switch (error_number) {
        case ENOENT: return "No such file or directory";
        case EACCES: return "Permission denied";
        case EEXIST: return "File exists";
        case ENOTDIR: return "Not a directory";
        case EISDIR: return "Is a directory";
        case ENOSPC: return "No space left on device";
        case EIO: return "I/O error";
        case EROFS: return "Read-only file system";
        case ENOTEMPTY: return "Directory not empty";
        case ENAMETOOLONG: return "Filename too long";
        case EINVAL: return "Invalid argument";
        default: return "error " + std::to_string(error_number);
    }
#else
    return std::strerror(error_number);
#endif
}

}  // namespace engine
