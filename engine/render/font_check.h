// The whole check of a TrueType font before stb_truetype reads it. stb_truetype trusts every
// offset and count in the file; this walks every table it will read (the table directory
// and the tables' checksums, cmap, head, hhea, hmtx, maxp, loca, every glyph's outline, kern
// and the pair kerning of GPOS) and finds any read that would fall outside the file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Nothing when stb_truetype can read `font` without reading past it; otherwise what is wrong.
std::optional<std::string> FontFileProblem(const std::vector<unsigned char>& font);

}  // namespace engine
