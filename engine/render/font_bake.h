// Baking a TrueType font into the game's glyph atlas, in two steps. ReadFontShapes reads the
// font (checked whole by FontFileProblem before stb_truetype reads a byte of it) into plain
// shapes: each glyph's outline, metrics, kerning and place in the atlas. DrawFontShapes draws
// those shapes as signed distances. The build runs the first step once for the shipped font
// (dicetower-font-bake); at run time only a designer's own font is read at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/font_glyph.h"
#include "engine/render/image.h"

namespace engine {

// One outline command, in font units, y up: 1 move to (x, y), 2 line to it, 3 quadratic curve
// through (cx, cy), 4 cubic curve through (cx, cy) and (cx1, cy1).
struct FontVertex {
    uint8_t type = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0, cx1 = 0, cy1 = 0;
};

// Where one visible glyph is drawn: its rectangle in the atlas and the bitmap box's corner
// (atlas pixels from the pen, y down), and its run of vertices.
struct FontShape {
    int x = 0, y = 0, w = 0, h = 0;
    int ix0 = 0, iy0 = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t glyph = 0;  // index into FontShapes::glyphs
};

// A piece of a composite glyph (an accented letter): the next vertexCount vertices of shape
// `shape` are one component glyph's outline moved by (dx, dy), so the bake stores each shared
// outline once.
struct FontPart {
    uint32_t shape = 0, vertexCount = 0;
    int16_t dx = 0, dy = 0;
};

struct FontShapes {
    int width = 0, height = 0;  // of the atlas
    float scale = 0;            // atlas pixels per font unit
    float bakeSize = 1;         // atlas pixels per em
    float sdfRange = 1;         // atlas pixels that 0..255 spans
    float ascent = 0, descent = 0, lineHeight = 0;  // ems; descent is negative
    std::vector<FontGlyph> glyphs;
    std::vector<FontKerning> kerning;
    std::vector<FontShape> shapes;
    std::vector<FontVertex> vertices;
    std::vector<FontPart> parts;  // in shape order; only the bake reads them
};

// Fills in the glyph of `shape` (its quad and atlas rectangle, visible) from the shape's box: what
// the bake writes, so the baked font stores each glyph's code point and advance only.
void PlaceGlyph(FontGlyph& glyph, const FontShape& shape, float bakeSize, int width, int height);

// The drawn atlas with what lays text out on it.
struct FontBake {
    Image image;  // 128 on an edge, lower inside
    float bakeSize = 1, sdfRange = 1;
    float ascent = 0, descent = 0, lineHeight = 0;
    std::vector<FontGlyph> glyphs;
    std::vector<FontKerning> kerning;
};

// The code points `font` maps to a glyph, printable ones only, in order. Nothing when the font
// fails the check.
std::vector<uint32_t> FontCodepoints(const std::vector<unsigned char>& font);

// A charset file's code points (assets/fonts/charset.txt, which scripts/make-font-subset.sh
// writes), sorted: one HEX or HEX-HEX a line, '#' lines and blank ones skipped. Nothing, with
// `problem` set, when a line is neither.
std::optional<std::vector<uint32_t>> ReadCharset(std::string_view text, std::string* problem);

// The shapes of the glyphs of `charset` that `font` has (a space always counts). Nothing, with
// `why` set, when the font fails the check or stb_truetype cannot read it.
std::optional<FontShapes> ReadFontShapes(const std::vector<unsigned char>& font,
                                         const std::vector<uint32_t>& charset,
                                         std::string* why = nullptr);

// Draws the shapes' distances into the atlas (kept in the atlas cache when there is one).
FontBake DrawFontShapes(const FontShapes& shapes);

}  // namespace engine
