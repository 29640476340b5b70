// ShippedFont: the shipped font baked into the program by the build (dicetower-font-bake reads
// assets/fonts/DejaVuSans-Bold.ttf into shipped_font_data.cpp): every glyph's outline, metrics,
// kerning and place in the atlas, so that no start of the game parses a font file; the start
// only draws the distances (or reads them from the atlas cache). Read-only, for the program's life.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/font_bake.h"

namespace engine {

struct ShippedFont {
    int width = 0, height = 0;  // of the atlas
    float scale = 0, bakeSize = 1, sdfRange = 1, ascent = 0, descent = 0, lineHeight = 0;
    const FontGlyph* glyphs = nullptr;
    size_t glyphCount = 0;
    const FontKerning* kerning = nullptr;
    size_t kerningCount = 0;
    const FontShape* shapes = nullptr;
    size_t shapeCount = 0;
    const FontVertex* vertices = nullptr;
    size_t vertexCount = 0;
    // The font file it was baked from: a file with this size and hash needs no reading.
    uint64_t sourceHash = 0;
    size_t sourceSize = 0;
};

extern const ShippedFont kShippedFont;

// The baked shapes, ready for DrawFontShapes.
FontShapes ShippedFontShapes();

}  // namespace engine
