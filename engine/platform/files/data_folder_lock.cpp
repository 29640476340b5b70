/*
 * Holds a folder for one process by keeping an flock on the folder's own descriptor. The object
 * owns that descriptor: moving hands it on, and closing it ends the lock. Leftover files are
 * cleared only once the lock is held, since before that they could belong to a live writer.
 */
#include "engine/platform/files/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/platform/system/log.h"
#include "engine/platform/files/file_system.h"

namespace engine {

namespace {

// The first mark counts anywhere in the name, the second only at its start: "save.tmp-1" matches,
// "x.dicetower-probe-1" does not.
bool IsLeftoverName(const std::string& name) {
    return name.find(".tmp-") != std::string::npos || name.rfind(".dicetower-probe-", 0) == 0;
}

}  // namespace

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                      std::string* error, bool* busy) {
    if (busy) *busy = false;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open the data folder " + folder.string() + ": " + ErrorText(errno);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may change errno. EWOULDBLOCK alone means the lock is held
        // elsewhere; other failures leave `busy` false.
        int why = errno;
        ::close(fd);
        if (busy) *busy = why == EWOULDBLOCK;
        if (error)
            *error = why == EWOULDBLOCK
                         ? "another copy of the game is using the data folder " + folder.string()
                         : "cannot lock the data folder " + folder.string() + ": " +
                               ErrorText(why);
        return std::nullopt;
    }
    if (int removed = RemoveLeftoverFiles(folder))
        Log::Info("removed " + std::to_string(removed) + " leftover temporary file(s) from " +
                  folder.string());
    return DataFolderLock(fd);
}

// The source is left with -1, so its destructor closes nothing and the lock outlives it.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    // Without this check, a self-move would close the descriptor and drop the lock.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the file releases the lock
}

int RemoveLeftoverFiles(const std::filesystem::path& folder) {
    int removed = 0;
    for (const std::string& name : FolderEntries(folder)) {
        if (!IsLeftoverName(name)) continue;
        const std::filesystem::path path = folder / name;
        // The entry itself is examined, not a link's target, so links and folders with a matching
        // name stay. A removal that fails is not counted.
        if (EntryKindOf(path) == FileKind::File && RemovePath(path)) ++removed;
    }
    return removed;
}

}  // namespace engine
