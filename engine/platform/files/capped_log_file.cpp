/*
 * Appends single lines to a log that rotates at a size cap. Each call checks the disk's free room,
 * opens the file, moves it aside to ".1" if the line would pass the cap, then writes. No
 * descriptor stays open between calls. The one thing calls share is the free-room override, which
 * replaces the disk's figure for whatever folder is asked about.
 */
#include "engine/platform/files/capped_log_file.h"
#include "engine/platform/files/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::optional<uint64_t> g_free_room;

// A statvfs that fails counts as unlimited room, so lines are not dropped just because the disk
// could not be asked. A bare file name has an empty parent path, which stands for the current
// folder.
uint64_t FreeRoom(const std::filesystem::path& folder) {
    if (g_free_room) return *g_free_room;
    struct statvfs fs;
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &fs) != 0) return UINT64_MAX;
    return static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
}

// The file opened for appending, never through a link, only when it is a regular file.
int OpenForAppend(const std::filesystem::path& file, struct stat& st, std::string* error) {
    // O_NOFOLLOW turns a link into an ELOOP failure, and O_NONBLOCK keeps a FIFO without a reader
    // from hanging the open.
    int fd = ::open(file.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error)
            *error = errno == ELOOP ? file.string() + " is a link; not following it"
                                    : "cannot open " + file.string() + ": " + ErrorText(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error) *error = file.string() + " is not a regular file";
        return -1;
    }
    return fd;
}

}  // namespace

void SetFreeRoomForTests(std::optional<uint64_t> bytes) {
    g_free_room = bytes;
}

bool AppendCappedLine(const std::filesystem::path& file, std::string_view line,
                      const CappedLogLimits& limits, std::string* error) {
    std::string text(line);
    text += '\n';
    // With a reserve of 1048576 and a 100-byte text, 1048676 bytes must be free; one less and the
    // line is dropped before the file is created or opened.
    if (FreeRoom(file.parent_path()) < limits.reserve_bytes + text.size()) {
        if (error) *error = "the disk is nearly full; " + file.string() + " gives way to the save";
        return false;
    }
    struct stat st;
    int fd = OpenForAppend(file, st, error);
    if (fd < 0) return false;
    // An empty file is not rotated, so a line longer than the cap still lands in a fresh file.
    // With a cap of 262144, a file of 262100 bytes and a 50-byte text make 262150, which rotates.
    if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) + text.size() > limits.max_bytes) {
        ::close(fd);
        std::filesystem::path older = file;
        older += ".1";
        if (::rename(file.c_str(), older.c_str()) != 0) {
            if (error) *error = "cannot rotate " + file.string() + ": " + ErrorText(errno);
            return false;
        }
        fd = OpenForAppend(file, st, error);
        if (fd < 0) return false;
    }
    // The size from the latest open is the length a failed write cuts the file back to.
    const off_t before = st.st_size;
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (error) *error = "cannot append to " + file.string() + ": " + ErrorText(errno);
            // A torn line would spoil the one after it: take the piece back.
            [[maybe_unused]] int undone = written > 0 ? ::ftruncate(fd, before) : 0;
            ::close(fd);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    ::close(fd);
    return true;
}

}  // namespace engine
