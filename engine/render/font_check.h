// The whole check of a TrueType font before stb_truetype reads it. stb_truetype trusts every
// offset and count in the file; this walks every table it will read or fall back to (the table
// directory, no table at offset 0 or over the directory, the tables' checksums, cmap as its
// lengths say and every glyph index it gives, head, hhea, hmtx, maxp, loca, every glyph's
// outline and every contour's points, composites' depth along each path and their drawn-out
// size, kern and the pair kerning of GPOS) and finds any read that would fall outside the file,
// and any glyph whose drawing would overflow the reader's stack or run for minutes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Nothing when stb_truetype can read `font` without reading past it; otherwise what is wrong.
std::optional<std::string> FontFileProblem(const std::vector<unsigned char>& font);

}  // namespace engine
