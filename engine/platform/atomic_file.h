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

}  // namespace engine
