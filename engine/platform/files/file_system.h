// The few file-system questions and operations the game asks of its folders, on plain POSIX
// calls. std::filesystem's operations would bring their error machinery (filesystem_error,
// system_error and the printf family that formats their messages) into the web page. Paths
// stay std::filesystem::path. Free functions, no state; any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a name holds. KindOf follows a symbolic link, EntryKindOf looks at the name itself.
// Unknown: the question failed for another reason than a missing name (no permission, an I/O
// error), so something may be there.
enum class FileKind { Missing, File, Folder, Link, Other, Unknown };
FileKind KindOf(const std::filesystem::path& path);
FileKind EntryKindOf(const std::filesystem::path& path);

// The size of a regular file; nothing for anything else or when it cannot be asked.
std::optional<uint64_t> RegularFileSize(const std::filesystem::path& path);

// Makes the folder and every missing folder above it. True when it is a folder afterwards;
// otherwise `error` (optional) says why.
bool CreateFolders(const std::filesystem::path& folder, std::string* error = nullptr);
// Makes the folder alone (its parent must exist). True when it is a folder afterwards.
bool CreateFolder(const std::filesystem::path& folder, std::string* error = nullptr);

// rename(2): replaces `to` when it exists. True on success, else `error` (optional) says why.
bool RenamePath(const std::filesystem::path& from, const std::filesystem::path& to,
                std::string* error = nullptr);

// Removes a file, a link or an empty folder. True when something was removed; false when the
// name was missing (no error) or the removal failed (`error` set, when given).
bool RemovePath(const std::filesystem::path& path, std::string* error = nullptr);

// The names in a folder (not "." or ".."), in the order the system gives; empty when it cannot
// be read.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);

// strerror's text for an errno value.
std::string ErrorText(int error_number);

}  // namespace engine
