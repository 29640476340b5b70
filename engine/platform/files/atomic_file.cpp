/*
 * Replaces files whole through a temporary sibling and a rename, reads regular files up to a size
 * limit, and moves a file aside under a stamped name without overwriting another. A write goes
 * create, write, optional flush, rename, and then tells the rest of the program; a failure before
 * the rename removes the temporary file and leaves the target as it was. Reads report why they
 * failed and with which errno, and the retrying reader uses that number to decide whether another
 * attempt is worthwhile. Faults and a hook kept in process-wide variables let callers force
 * failures at chosen steps.
 */
#include "engine/platform/files/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <utility>

#include "engine/platform/records/decimal_text.h"
#include "engine/platform/system/clock.h"
#include "engine/platform/system/random.h"

#include "engine/platform/files/device_flush.h"
#include "engine/platform/files/file_writes.h"
#include "engine/platform/files/file_system.h"

namespace engine {

namespace {

AtomicWriteFault g_fault = AtomicWriteFault::None;
FileFault g_file_fault = FileFault::None;
// Runs at most once: the next write that has created its temporary file takes it and leaves this
// empty.
std::function<void()> g_cut_in;

// Flushes the folder entry so the rename itself survives a power cut; best effort.
void SyncFolder(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    // A bare file name has no parent path, and its folder entry lives in the current directory.
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// "<path>.tmp-<pid>-<counter>-<random>": the pid and counter keep this process's writes apart,
// the random part keeps apart processes that share a pid (containers, a reused pid).
std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    static std::mt19937_64 random{Random::EntropySeed()};
    char hex[9];
    const uint64_t bits = random() & 0xFFFFFFFFu;
    // Takes the low 32 bits four at a time, highest first: the shift runs from 28 down to 0, so
    // 0x1A becomes "0000001a".
    for (int i = 0; i < 8; ++i) hex[i] = "0123456789abcdef"[(bits >> (28 - 4 * i)) & 15];
    hex[8] = '\0';
    std::filesystem::path temp = path;
    // Appending to the full path keeps the temporary file in the target's folder, so the final
    // rename does not have to cross file systems.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + hex;
    return temp;
}

// Creates a temporary file no one else has: O_EXCL, so neither another writer's file nor a
// link planted under the name is ever opened.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temp) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = TemporaryName(path);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a taken name is worth another try. Other errors return at once with errno intact,
        // which the caller puts in its message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string Stamp() {
    using namespace std::chrono;
    // The clock is read once, so the date and the time of day cannot come from either side of
    // midnight.
    LocalTimePoint now = Clock::Now().local;
    auto day = floor<days>(now);
    year_month_day date{day};
    hh_mm_ss time{floor<seconds>(now - day)};
    return PaddedDecimal(static_cast<int>(date.year()), 4) +
           PaddedDecimal(static_cast<unsigned>(date.month()), 2) +
           PaddedDecimal(static_cast<unsigned>(date.day()), 2) + "-" +
           PaddedDecimal(time.hours().count(), 2) + PaddedDecimal(time.minutes().count(), 2) +
           PaddedDecimal(time.seconds().count(), 2);
}

// rename() that fails with EEXIST instead of replacing what is at `to`.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifndef __EMSCRIPTEN__  // the web page's in-memory files have no renameat2
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two errors mean that the flag is unsupported here. Anything else, a taken name
    // included, is a real answer and goes to the caller.
    if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
    // A file system without the flag: check first; the window is small and only ours.
    struct stat st;
    // lstat does not follow links, so even a dangling link counts as a taken name. Setting EEXIST
    // gives both routes the same result for MoveAside to test.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

}  // namespace

void SetAtomicWriteFault(AtomicWriteFault fault) {
    g_fault = fault;
}

void SetFileFault(FileFault fault) {
    g_file_fault = fault;
}

void SetAtomicWriteCutIn(std::function<void()> cut_in) {
    g_cut_in = std::move(cut_in);
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents,
                         std::string* error, WriteDurability durability) {
    const bool flush = durability == WriteDurability::Flushed;
    // Reads errno, so it has to run before the close and unlink of a failure path, which may
    // change it.
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + ErrorText(errno);
        return false;
    };
    std::filesystem::path temp;
    int fd = CreateTemporary(path, temp);
    if (fd < 0) return fail("cannot create a temporary file for " + path.string());
    // The hook is emptied before it is called, so a write made from inside it does not run it
    // again.
    if (g_cut_in) std::exchange(g_cut_in, nullptr)();
    // With the Write fault, only half the text reaches the disk before it is "full".
    size_t limit = g_fault == AtomicWriteFault::Write ? contents.size() / 2 : contents.size();
    size_t written = 0;
    while (written < contents.size()) {
        // A write may take fewer bytes than asked, hence the loop. With the Write fault and 10
        // bytes, the limit is 5: once 5 are written, the next pass reports ENOSPC without calling
        // write.
        ssize_t n = written < limit ? ::write(fd, contents.data() + written, limit - written)
                                    : (errno = ENOSPC, -1);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too; carrying on without progress could loop forever.
        if (n <= 0) {
            bool result = fail("cannot write " + temp.string());
            ::close(fd);
            ::unlink(temp.c_str());
            return result;
        }
        written += static_cast<size_t>(n);
    }
    // The contents must reach the disk before the rename. Otherwise a power cut could leave the
    // new name pointing at incomplete data. The Flush fault fails here even when no flush was
    // asked for.
    if ((flush && ::fsync(fd) != 0) || g_fault == AtomicWriteFault::Flush) {
        if (g_fault == AtomicWriteFault::Flush) errno = EIO;
        bool result = fail("cannot flush " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        return result;
    }
    ::close(fd);
    // The fault is tested first, so a simulated failure never touches the target.
    if (g_fault == AtomicWriteFault::Rename || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (g_fault == AtomicWriteFault::Rename) errno = EXDEV;
        bool result = fail("cannot replace " + path.string());
        ::unlink(temp.c_str());
        return result;
    }
    if (flush)
        SyncFolder(path);
    else
        DeviceFlush::Note(path);
    // Reached only after the rename, so whoever is notified can already read the new contents
    // under this path.
    FileWrites::NotifyWritten(path);
    return true;
}

FileText ReadRegularFile(const std::filesystem::path& path, size_t max_bytes) {
    FileText out;
    // Clears text gathered so far, so a failed read never hands back part of a file. The number
    // stays 0 when the reason is not a system error, and IsPassingError then rules out a retry.
    auto unreadable = [&](std::string why, int number = 0) {
        out.status = FileText::Status::Unreadable;
        out.text.clear();
        out.error = std::move(why);
        out.error_number = number;
        return out;
    };
    // Look before opening: opening a FIFO for reading waits for a writer that never comes.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist. Both
        // cases return `out` as constructed, not as Unreadable.
        if (errno == ENOENT || errno == ENOTDIR) return out;
        return unreadable(ErrorText(errno), errno);
    }
    if (!S_ISREG(st.st_mode)) return unreadable(KindOf(st.st_mode));
    // Non-blocking all the same, in case something else took the name since.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return out;
        return unreadable(ErrorText(errno), errno);
    }
    // Checks the file actually opened, since the name may have changed hands after the stat above.
    int checked = ::fstat(fd, &st);
    if (checked != 0 || !S_ISREG(st.st_mode)) {
        const int number = checked != 0 ? errno : 0;
        std::string why = checked != 0 ? ErrorText(errno) : KindOf(st.st_mode);
        ::close(fd);
        return unreadable(why, number);
    }
    if (g_file_fault == FileFault::Read || g_file_fault == FileFault::ReadAndMove ||
        g_file_fault == FileFault::ReadOnce) {
        // Disarmed before failing, so a retry straight afterwards can succeed.
        if (g_file_fault == FileFault::ReadOnce) g_file_fault = FileFault::None;
        ::close(fd);
        return unreadable(ErrorText(EIO), EIO);
    }
    // A file of exactly max_bytes passes. This refuses a large one before any of it is read into
    // memory.
    if (static_cast<uint64_t>(st.st_size) > max_bytes) {
        ::close(fd);
        out = unreadable(std::to_string(st.st_size) + " bytes, more than the " +
                         std::to_string(max_bytes) + " allowed");
        out.too_large = true;
        return out;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int number = errno;
            ::close(fd);
            return unreadable(ErrorText(number), number);
        }
        if (n == 0) break;
        out.text.append(buffer, static_cast<size_t>(n));
        // The size seen earlier is no guarantee, so the limit is tested after each block; the text
        // can exceed it by at most one buffer before the read is given up.
        if (out.text.size() > max_bytes) {  // it grew while we read
            ::close(fd);
            out = unreadable("more than the " + std::to_string(max_bytes) + " bytes allowed");
            out.too_large = true;
            return out;
        }
    }
    ::close(fd);
    out.status = FileText::Status::Read;
    return out;
}

// Errors that may clear without the file changing, such as a shortage of descriptors or memory, or
// access briefly denied. Unlisted numbers, 0 included, are final.
bool IsPassingError(int error_number) {
    switch (error_number) {
        case EINTR:
        case EAGAIN:
        case EMFILE:
        case ENFILE:
        case ENOMEM:
        case EIO:
        case EACCES:
        case EPERM:
            return true;
        default:
            return false;
    }
}

FileText ReadRegularFileRetrying(const std::filesystem::path& path, size_t max_bytes) {
    constexpr int kAttempts = 4;
    FileText file = ReadRegularFile(path, max_bytes);
    for (int attempt = 1; attempt < kAttempts && file.status == FileText::Status::Unreadable &&
                          IsPassingError(file.error_number);
         ++attempt) {
#ifndef __EMSCRIPTEN__  // the page's files are in memory: nothing to wait for
        // Waits 10, 20 and then 30 ms, so a file that keeps failing blocks the calling thread for
        // about 60 ms over four attempts.
        std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt));
#endif
        file = ReadRegularFile(path, max_bytes);
    }
    return file;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    FileText file = ReadRegularFile(path);
    // Missing, unreadable and too large all become nullopt here; callers that need the difference
    // use ReadRegularFile.
    if (file.status != FileText::Status::Read) return std::nullopt;
    return std::move(file.text);
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                               std::string_view label, std::string* error) {
    std::filesystem::path base = path;
    base += "." + std::string(label) + "-" + Stamp();
    // The stamp is fixed before the loop, so moves within the same second differ by suffix: the
    // plain name first, then "-2", "-3" and on to "-999".
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = base;
        if (n > 1) aside += "-" + std::to_string(n);
        // The fault stands in for the rename and leaves EPERM, which the check below reports like
        // a real refusal.
        if (g_file_fault == FileFault::Move || g_file_fault == FileFault::ReadAndMove) {
            errno = EPERM;
        } else if (RenameNoReplace(path, aside) == 0) {
            // The new name only extends the old one, so both entries are in the same folder and
            // one sync covers the move.
            SyncFolder(aside);
            return aside;
        }
        if (errno == EEXIST) continue;
        if (error) *error = "cannot rename " + path.string() + ": " + ErrorText(errno);
        return std::nullopt;
    }
    if (error) *error = "cannot rename " + path.string() + ": every name is taken";
    return std::nullopt;
}

}  // namespace engine
