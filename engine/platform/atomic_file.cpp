/*
 * Writes, flushes and renames in turn, giving up at the first of these to fail; the folder flush
 * and the FileWrites notice follow only once the new file is in place. An injected fault sets an
 * errno itself and then leaves through the same error path as a real failure.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/file_writes.h"

namespace engine {

namespace {

// Stays in force for later writes in the process until it is set again.
AtomicWriteFault g_fault = AtomicWriteFault::None;

// Flushes the folder entry so the rename itself survives a power cut; best effort.
void SyncFolder(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    // A bare name such as save.txt has an empty parent, which open would reject; its folder is the
    // working directory.
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void SetAtomicWriteFault(AtomicWriteFault fault) {
    g_fault = fault;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents,
                         std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    std::filesystem::path temp = path;
    // Appending keeps the folder, so the rename stays on one file system and can replace the
    // target in one step: save.json goes through save.json.tmp.
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + temp.string());
    // With the Write fault, only half the text reaches the disk before it is "full".
    size_t limit = g_fault == AtomicWriteFault::Write ? contents.size() / 2 : contents.size();
    size_t written = 0;
    while (written < contents.size()) {
        // With the Write fault, 10 bytes give a limit of 5; once those are written, the next pass
        // fails with ENOSPC.
        ssize_t n = written < limit ? ::write(fd, contents.data() + written, limit - written)
                                    : (errno = ENOSPC, -1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is built before the clean-up, because close and unlink may change errno.
            bool result = fail("cannot write " + temp.string());
            ::close(fd);
            ::unlink(temp.c_str());
            return result;
        }
        // write may take fewer bytes than asked, so the next pass continues from here.
        written += static_cast<size_t>(n);
    }
    // Must precede the rename, or a power cut could leave the target's name on contents that never
    // reached the disk.
    if (::fsync(fd) != 0 || g_fault == AtomicWriteFault::Flush) {
        if (g_fault == AtomicWriteFault::Flush) errno = EIO;
        bool result = fail("cannot flush " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return result;
    }
    ::close(fd);
    // The injected fault short-circuits the real rename, so the target keeps its old contents.
    if (g_fault == AtomicWriteFault::Rename || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (g_fault == AtomicWriteFault::Rename) errno = EXDEV;
        bool result = fail("cannot replace " + path.string());
        ::unlink(temp.c_str());
        return result;
    }
    SyncFolder(path);
    FileWrites::NotifyWritten(path);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    // POSIX reads, so that every failure (a folder in the file's place, an I/O error) is seen.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        // Zero marks the end of the file, so an empty file gives empty text, not nullopt.
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

}  // namespace engine
