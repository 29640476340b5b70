// Whole-file replacement that never leaves a torn file behind: the text goes to a temporary
// file in the same folder, is flushed to disk, then renamed over the target. On any failure
// the old file is untouched and the temporary file is removed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// True on success. `error` (optional) receives a short reason on failure.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents,
                         std::string* error = nullptr);

// The whole file, or nothing when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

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

}  // namespace engine
