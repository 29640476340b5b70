// Whole-file replacement that never leaves a torn file behind: the text goes to a temporary
// file of its own in the same folder (so two writers at once cannot mix their texts), is
// flushed to disk (now, or batched later for a Deferred write), then renamed over the target. On any failure the old file is untouched and
// the temporary file is removed. Also the careful reading and moving aside of such files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Flushed: the file and its folder reach the device before the call returns. Deferred: the
// replacement is just as whole and atomic for every reader and a killed process, but its
// flush to the device waits for DeviceFlush::Flush (engine/platform/files/device_flush.h).
enum class WriteDurability { Flushed, Deferred };

// True on success. `error` (optional) receives a short reason on failure.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents,
                         std::string* error = nullptr,
                         WriteDurability durability = WriteDurability::Flushed);

// What reading a file found. Only regular files are read: a folder, a FIFO, a socket or a
// device in the file's place is Unreadable, and nothing blocks on it. A file longer than
// `max_bytes` is Unreadable with `too_large` set, and none of it is read.
struct FileText {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::string text;        // the whole file when Read
    std::string error;       // the reason when Unreadable
    bool too_large = false;  // Unreadable because it is longer than the reader allows
    int error_number = 0;    // errno of a failed open or read; 0 when refused for what it is
};
FileText ReadRegularFile(const std::filesystem::path& path, size_t max_bytes = SIZE_MAX);

// True for an error that may pass on its own (an interrupted call, no descriptor free, an I/O
// error, a permission being changed): the file is not known to be damaged.
bool IsPassingError(int error_number);

// ReadRegularFile, tried again a few times, a short pause between, while it fails for a
// passing reason. For the first read of a file whose loss would cost the player.
FileText ReadRegularFileRetrying(const std::filesystem::path& path, size_t max_bytes = SIZE_MAX);

// The whole file, or nothing when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Renames `path` (a file or anything else in its place) to "<path>.<label>-YYYYMMDD-HHMMSS",
// local time, with "-2", "-3"... when that name is taken: it never replaces anything. The new
// path, or nothing with `error` (optional) when the rename failed.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                               std::string_view label,
                                               std::string* error = nullptr);

// Test seam: makes every following WriteFileAtomically fail at one step, the way a full disk
// (Write: half the bytes reach the temporary file), a failing flush or a failing rename would.
enum class AtomicWriteFault { None, Write, Flush, Rename };
void SetAtomicWriteFault(AtomicWriteFault fault);

// Installs a fault for the lifetime of the object (tests).
class ScopedAtomicWriteFault {
  public:
    explicit ScopedAtomicWriteFault(AtomicWriteFault fault) { SetAtomicWriteFault(fault); }
    ~ScopedAtomicWriteFault() { SetAtomicWriteFault(AtomicWriteFault::None); }
    ScopedAtomicWriteFault(const ScopedAtomicWriteFault&) = delete;
    ScopedAtomicWriteFault& operator=(const ScopedAtomicWriteFault&) = delete;
};

// Test seam: makes every following ReadRegularFile of an existing file fail as an I/O error
// or a missing read permission would (Read), every MoveAside fail as a refused rename would
// (Move), or both; or only the next read of an existing file fail (ReadOnce), as a passing
// error would.
enum class FileFault { None, Read, Move, ReadAndMove, ReadOnce };
void SetFileFault(FileFault fault);

class ScopedFileFault {
  public:
    explicit ScopedFileFault(FileFault fault) { SetFileFault(fault); }
    ~ScopedFileFault() { SetFileFault(FileFault::None); }
    ScopedFileFault(const ScopedFileFault&) = delete;
    ScopedFileFault& operator=(const ScopedFileFault&) = delete;
};

// Test seam: runs `cut_in` once, in the next WriteFileAtomically, right after it has created
// its temporary file: the moment another writer (another copy of the game, the tools) could
// save the same file. The write that runs it does not run it again in nested writes.
void SetAtomicWriteCutIn(std::function<void()> cut_in);

}  // namespace engine
