// DataFolderLock: one copy of the game at a time writes a data folder. The holder keeps an
// advisory lock (flock) on the folder itself for as long as the object lives, so no lock file
// is left to clutter it or to be planted as a link; a second copy's Acquire fails at once
// instead of writing stale progress over the first one's. The holder also clears what
// interrupted writes left behind. Tools that only read need no lock.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
  public:
    // The lock on `folder`, or nothing with `error` saying why: `busy` (optional) is set when
    // another copy holds it, left false when the folder cannot be opened at all. On success,
    // removes the temporary files of interrupted saves and folder checks, which no one else
    // can be writing now.
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder,
                                                 std::string* error, bool* busy = nullptr);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Removes, from `folder`, the regular files that interrupted atomic writes ("<name>.tmp-...")
// and folder checks (".dicetower-probe-...") left behind; returns how many. Only for the
// holder of the folder's lock: another writer's temporary file would go with them.
int RemoveLeftoverFiles(const std::filesystem::path& folder);

}  // namespace engine
