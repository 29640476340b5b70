// FontGlyph: one glyph of the game's text face as the font atlas holds it, whether the atlas
// was baked into the program at build time or drawn at start from a designer's font file.
// Plain value; owned by the atlas that holds it.
#pragma once

#include <cstdint>

namespace engine {

// Measures are in ems (multiply by the pixel size), relative to the pen on the baseline, y up.
struct FontGlyph {
    uint32_t codepoint = 0;
    float advance = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad box, distance padding included
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas rectangle, v downward
    bool visible = false;                  // false for blanks such as the space
    bool operator==(const FontGlyph&) const = default;
};

// Extra advance between two glyphs (indices into the atlas's glyph list), in ems.
struct FontKerning {
    uint16_t left = 0, right = 0;
    float advance = 0;
};

}  // namespace engine
