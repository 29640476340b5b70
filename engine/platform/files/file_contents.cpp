/*
 * Reads a file in 16 KiB chunks and returns its bytes unchanged.
 */
#include "engine/platform/files/file_contents.h"

#include <cstdio>

namespace engine {

std::optional<std::string> ReadFileContents(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string text;
    char buffer[16384];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    // fread returns 0 both at the end and on an error; ferror tells them apart while the file is
    // open.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return text;
}

}  // namespace engine
