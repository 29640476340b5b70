// ReadFileContents: a whole file's bytes through stdio, for the game's own data files (assets,
// fonts). Save files go through atomic_file.h's readers instead, which guard against special
// files and take the tests' injected faults.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file's bytes, or nothing when it cannot be opened or read to its end.
std::optional<std::string> ReadFileContents(const std::filesystem::path& path);

}  // namespace engine
