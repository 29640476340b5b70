// ShippedFont: the shipped font baked into the program by the build (dicetower-font-bake reads
// assets/fonts/DejaVuSans-Bold.ttf into shipped_font_data.cpp): every glyph's outline, metrics,
// kerning and place in the atlas, so that no start of the game parses a font file; the start
// only draws the distances (or reads them from the atlas cache). Read-only, for the program's life.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/font_bake.h"

namespace engine {

// A glyph as baked: the rest of its FontGlyph (quad and atlas rectangle) follows from its shape
// (PlaceGlyph).
struct ShippedGlyph {
    uint32_t codepoint = 0;
    float advance = 0;
};

// A piece of a composed shape (an accented letter): a stored run of vertices moved by (dx, dy).
struct ShippedPart {
    uint16_t shape = 0;  // index into ShippedFont::shapes
    int16_t dx = 0, dy = 0;
    uint16_t firstVertex = 0, vertexCount = 0;
};

struct ShippedFont {
    int width = 0, height = 0;  // of the atlas
    float scale = 0, bakeSize = 1, sdfRange = 1, ascent = 0, descent = 0, lineHeight = 0;
    const ShippedGlyph* glyphs = nullptr;
    size_t glyphCount = 0;
    const FontKerning* kerning = nullptr;
    size_t kerningCount = 0;
    const FontShape* shapes = nullptr;
    size_t shapeCount = 0;
    // The vertices: their types, and one run of steps, each point's from the point before (a
    // curve's control points come before its end), which packs several times tighter than
    // FontVertex records. A line's control point is its end, and only a cubic has a second one.
    size_t vertexCount = 0;
    const uint8_t* types = nullptr;
    const int16_t* steps = nullptr;
    // The composed shapes' pieces, in shape order: a shape with pieces is drawn from them, and its
    // own run of vertices in `shapes` is empty; the others' runs follow one another.
    const ShippedPart* parts = nullptr;
    size_t partCount = 0;
    // The font file it was baked from: a file with this size and hash needs no reading.
    uint64_t sourceHash = 0;
    size_t sourceSize = 0;
};

extern const ShippedFont kShippedFont;

// The baked shapes, ready for DrawFontShapes.
FontShapes ShippedFontShapes();

}  // namespace engine
