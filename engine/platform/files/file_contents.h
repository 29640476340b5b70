// ReadFileContents: a whole file's bytes, for the game's own data files (assets, fonts), read
// so that no file can hang or exhaust the game: only a regular file is read (a FIFO, a device
// or a folder in its place is refused without blocking on it), and never more than a limit.
// Save files go through atomic_file.h's readers instead, which take the tests' injected faults.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nothing with `why` (optional) set when it is missing, not a regular
// file, longer than `maxBytes` or cannot be read to its end.
std::optional<std::string> ReadFileContents(const std::filesystem::path& path, size_t maxBytes,
                                            std::string* why = nullptr);

}  // namespace engine
