// Helpers shared by the fuzz targets: how a broken rule ends the run, and plain file access
// that bypasses the code under test.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// Prints `rule` (and the input's name, when one is set) and aborts when `ok` is false, so
// libFuzzer keeps the input that broke it.
void Require(bool ok, std::string_view rule);

// Names the input being run in Require's message while it lives (stored inputs in the suite).
class ScopedInputName {
  public:
    explicit ScopedInputName(std::string name);
    ~ScopedInputName();
    ScopedInputName(const ScopedInputName&) = delete;
    ScopedInputName& operator=(const ScopedInputName&) = delete;
};

// Writes `bytes` as the whole file, without the atomic writer the game uses.
void WritePlain(const std::filesystem::path& file, std::string_view bytes);
// Removes everything inside `folder` (not the folder itself).
void Empty(const std::filesystem::path& folder);

// A TrueType file's bytes with every table's checksum in its directory made right, as a
// careful forger would make them; tables that lie outside the file are left as they are.
std::string WithMendedChecksums(std::string font);

}  // namespace fuzz
