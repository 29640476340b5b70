// AtlasCache: the pixels of the atlases the game draws at start-up (glyph and sprite distance
// fields), kept between runs in a cache folder so an unchanged build with unchanged inputs
// reads them instead of drawing them again. An entry is keyed by the program's build id (any
// change of the drawing code is a new build) and a hash of the inputs; a missing, stale or
// damaged entry reads as nothing and the caller draws. There is no cache until the host names
// its folder (a build tree's game keeps it in the build folder); the web build always draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::atlas_cache {

// FNV-1a over bytes, continuing from `hash`.
uint64_t Hash(const void* data, size_t size, uint64_t hash = 14695981039346656037ull);

// The cache's folder; empty (no cache) until set. Made on the first store.
std::filesystem::path Folder();
void SetFolder(std::filesystem::path folder);

// The cached pixels of atlas `name` made from inputs hashing to `inputs`, exactly `size` bytes.
std::optional<std::vector<uint8_t>> Load(std::string_view name, uint64_t inputs, size_t size);
// Keeps them for the next run; quietly does nothing when the folder cannot be written.
void Store(std::string_view name, uint64_t inputs, const std::vector<uint8_t>& pixels);

}  // namespace engine::atlas_cache
