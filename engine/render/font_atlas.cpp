/*
 * Builds the glyph atlas for text and lays out strings with it. Get makes the atlas once, through
 * ForAssetsDir, from a font in the assets folder or else from the baked kShippedFont tables.
 * Either way the outlines become FontShapes, DrawFontShapes turns them into a FontBake, and Adopt
 * indexes the result. Layout then walks a string and emits a quad for each visible glyph. The
 * lookup tables and kerning pairs refer to glyphs by slot, their position in glyphs_, so that
 * order must not change after Adopt.
 */
#include "engine/render/font_atlas.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/platform/files/file_contents.h"
#include "engine/platform/records/json_asset.h"
#include "engine/platform/system/log.h"
#include "engine/render/atlas_cache.h"
#include "engine/render/shipped_font.h"
#include "engine/render/utf8.h"
#include "engine/platform/files/file_system.h"

namespace engine {

namespace {

constexpr const char* kFontFile = "DejaVuSans-Bold.ttf";
constexpr size_t kMaxFontBytes = 32u << 20;  // DejaVu Sans Bold whole is 700 KB

std::string& AssetsDir() {
    static std::string dir;
    return dir;
}

std::optional<std::vector<unsigned char>> ReadFont(const std::string& path, std::string* why) {
    std::optional<std::string> text = ReadFileContents(path, kMaxFontBytes, why);
    if (!text) return std::nullopt;
    if (text->empty()) {
        if (why) *why = "it is empty";
        return std::nullopt;
    }
    return std::vector<unsigned char>(text->begin(), text->end());
}

bool IsShippedFont(const std::vector<unsigned char>& font) {
    // The cheap size test comes first, so most other fonts are never hashed.
    return font.size() == kShippedFont.sourceSize &&
           atlas_cache::Hash(font.data(), font.size()) == kShippedFont.sourceHash;
}

// The designer's font to draw instead of the baked atlas: one in the assets' fonts/ that is not
// the shipped font. The page's assets are the built-in ones, so it never has one.
std::optional<std::string> DesignerFont(const std::string& assetsDir) {
    if (assetsDir.empty()) return std::nullopt;
    for (const std::string& path : {assetsDir + "/fonts/" + kFontFile}) {
        const FileKind kind = KindOf(path);
        if (kind == FileKind::Missing || kind == FileKind::Unknown) continue;
        std::optional<std::vector<unsigned char>> font = ReadFont(path, nullptr);
        if (font && IsShippedFont(*font)) return std::nullopt;
        // A file that exists but cannot be read, or is empty, is still returned, so that the
        // caller reports it instead of silently using the shipped font.
        return path;
    }
    return std::nullopt;
}

}  // namespace

// Unpacks the baked tables into the same form that ReadFontShapes gives for a font file. The
// vertices are decoded into a temporary list first, because composed shapes borrow runs from it.
FontShapes ShippedFontShapes() {
    const ShippedFont& f = kShippedFont;
    FontShapes shapes;
    shapes.width = f.width;
    shapes.height = f.height;
    shapes.scale = f.scale;
    shapes.bakeSize = f.bakeSize;
    shapes.sdfRange = f.sdfRange;
    shapes.ascent = f.ascent;
    shapes.descent = f.descent;
    shapes.lineHeight = f.lineHeight;
    shapes.glyphs.resize(f.glyphCount);
    for (size_t i = 0; i < f.glyphCount; ++i) {
        shapes.glyphs[i].codepoint = f.glyphs[i].codepoint;
        shapes.glyphs[i].advance = f.glyphs[i].advance;
    }
    shapes.kerning.assign(f.kerning, f.kerning + f.kerningCount);
    shapes.shapes.assign(f.shapes, f.shapes + f.shapeCount);
    // Placement fills in the glyphs that have a shape; one without, which no entry here names,
    // keeps just its codepoint and advance.
    for (const FontShape& shape : shapes.shapes)
        PlaceGlyph(shapes.glyphs[shape.glyph], shape, f.bakeSize, f.width, f.height);
    std::vector<FontVertex> stored(f.vertexCount);
    // Coordinates are stored as steps from the previous point, and the running position carries on
    // across vertices and shapes. Steps 10, 20, 5, -3 give the points (10, 20) and (15, 17), so
    // the whole list must be decoded in order from the start.
    int16_t x = 0, y = 0;
    const int16_t* step = f.steps;
    auto next = [&](int16_t& px, int16_t& py) {
        px = x = static_cast<int16_t>(x + *step++);
        py = y = static_cast<int16_t>(y + *step++);
    };
    for (size_t i = 0; i < f.vertexCount; ++i) {
        FontVertex& v = stored[i];
        v.type = f.types[i];
        // Control points come before the end point in the stream: one for type 3, two for type 4.
        // Reading them in another order would shift every later point.
        if (v.type >= 3) next(v.cx, v.cy);
        if (v.type == 4) next(v.cx1, v.cy1);
        next(v.x, v.y);
        // Types without a control point get the end point in its place, so cx and cy always hold a
        // defined position.
        if (v.type < 3) v.cx = x, v.cy = y;
    }
    // Each shape's run, a composed one put together from its pieces.
    auto append = [&](uint32_t first, uint32_t count, int16_t dx, int16_t dy) {
        for (uint32_t k = first; k < first + count; ++k) {
            FontVertex v = stored[k];
            auto move = [](int16_t& at, int16_t by) { at = static_cast<int16_t>(at + by); };
            move(v.x, dx), move(v.cx, dx), move(v.y, dy), move(v.cy, dy);
            if (v.type == 4) move(v.cx1, dx), move(v.cy1, dy);
            shapes.vertices.push_back(v);
        }
    };
    // One cursor runs through the parts for all shapes, so the parts must be sorted by shape. A
    // shape with no parts copies its own run unmoved; a part with dx 100 puts a stored x of 40 at
    // 140.
    size_t part = 0;
    for (size_t i = 0; i < shapes.shapes.size(); ++i) {
        FontShape& s = shapes.shapes[i];
        const auto start = static_cast<uint32_t>(shapes.vertices.size());
        if (part < f.partCount && f.parts[part].shape == i)
            for (; part < f.partCount && f.parts[part].shape == i; ++part)
                append(f.parts[part].firstVertex, f.parts[part].vertexCount, f.parts[part].dx,
                       f.parts[part].dy);
        else
            append(s.firstVertex, s.vertexCount, 0, 0);
        // Until here firstVertex pointed into the stored list; from now on it points into
        // shapes.vertices. It is replaced only after append has used the old value.
        s.firstVertex = start;
        s.vertexCount = static_cast<uint32_t>(shapes.vertices.size()) - start;
    }
    return shapes;
}

void FontAtlas::SetAssetsDir(std::string dir) {
    AssetsDir() = std::move(dir);
}

std::vector<std::string> FontAtlas::DefaultFontPaths() {
    std::vector<std::string> paths;
    if (!AssetsDir().empty()) paths.push_back(AssetsDir() + "/fonts/" + kFontFile);
    return paths;
}

void FontAtlas::CheckFontFile() {
#ifndef __EMSCRIPTEN__  // the page's assets are the built-in ones: its font is the baked one
    std::optional<std::string> path = DesignerFont(AssetsDir());
    if (!path) return;
    std::string why;
    std::optional<std::vector<unsigned char>> font = ReadFont(*path, &why);
    if (!font) throw AssetError(*path, "", "cannot read the font: " + why);
    // Asks for the space alone, so the file is parsed without going through the whole charset.
    if (!ReadFontShapes(*font, {' '}, &why)) throw AssetError(*path, "", "a damaged font: " + why);
#endif
}

const FontAtlas& FontAtlas::Get() {
    // The folder is read on the first call only: a SetAssetsDir after that does not change this
    // atlas.
    static const FontAtlas atlas = ForAssetsDir(AssetsDir());
    return atlas;
}

FontAtlas FontAtlas::ForAssetsDir(const std::string& dir) {
#ifndef __EMSCRIPTEN__  // as in CheckFontFile: no font parser in the page
    if (std::optional<std::string> designer = DesignerFont(dir)) {
        FontAtlas font(std::vector<std::string>{*designer});
        // A font that loads no glyphs is given up, and the shipped one is drawn in its place.
        if (font.loaded()) return font;
        Log::Error("using the shipped font instead");
    }
#else
    (void)dir;
#endif
    return FontAtlas();
}

FontAtlas::FontAtlas() {
    ascii_.assign(128, -1);
    Adopt(DrawFontShapes(ShippedFontShapes()));
}

// Uses the first path that yields shapes and ignores the rest. If none does, the atlas stays
// unloaded, with every ascii_ entry at -1 and one blank texel as its image.
FontAtlas::FontAtlas(const std::vector<std::string>& paths) {
    // An empty atlas still has one blank texel, so a renderer can upload it as it is.
    image_ = Image{1, 1, 1, {255}};
    ascii_.assign(128, -1);
    std::vector<uint32_t> charset;
    // Asks a designer's font for the same characters that the shipped one has.
    for (size_t i = 0; i < kShippedFont.glyphCount; ++i)
        charset.push_back(kShippedFont.glyphs[i].codepoint);
    for (const std::string& path : paths) {
        std::string why;
        std::optional<std::vector<unsigned char>> font = ReadFont(path, &why);
        std::optional<FontShapes> shapes;
        if (font) shapes = ReadFontShapes(*font, charset, &why);
        if (!shapes) {
            // A file that could not be read gets no message of its own; it is named in the final
            // one if no path works.
            if (font) Log::Error("font " + path + ": " + why);
            continue;
        }
        font_path_ = path;
        Adopt(DrawFontShapes(*shapes));
        return;
    }
    std::string tried;
    for (const std::string& path : paths) tried += (tried.empty() ? "" : ", ") + path;
    Log::Error("no usable font (tried " + tried + "); text will not be drawn");
}

// Takes over a finished bake and indexes its glyphs by slot. ascii_ must already have its 128
// entries, as they are written by index here.
void FontAtlas::Adopt(FontBake bake) {
    image_ = std::move(bake.image);
    bake_size_ = bake.bakeSize;
    sdf_range_ = bake.sdfRange;
    ascent_ = bake.ascent;
    descent_ = bake.descent;
    line_height_ = bake.lineHeight;
    glyphs_ = std::move(bake.glyphs);
    for (size_t slot = 0; slot < glyphs_.size(); ++slot) {
        const uint32_t cp = glyphs_[slot].codepoint;
        if (cp < 128)
            ascii_[cp] = static_cast<int>(slot);
        else
            others_[cp] = static_cast<int>(slot);
    }
    // Packs both slots into one key, left in the high 16 bits: slots 3 and 5 give 3 * 65536 + 5 =
    // 196613. Pairs naming a slot that does not exist are dropped.
    for (const FontKerning& k : bake.kerning)
        if (k.left < glyphs_.size() && k.right < glyphs_.size())
            kerning_[uint32_t{k.left} << 16 | k.right] = k.advance;
    loaded_ = !glyphs_.empty();
}

// The pointer leads into glyphs_, so it is valid only as long as the atlas is.
const FontGlyph* FontAtlas::Find(uint32_t codepoint) const {
    if (codepoint < 128) {
        int slot = ascii_[codepoint];
        return slot >= 0 ? &glyphs_[slot] : nullptr;
    }
    auto it = others_.find(codepoint);
    return it != others_.end() ? &glyphs_[it->second] : nullptr;
}

// Null only when the font lacks '?' as well.
const FontGlyph* FontAtlas::FindOrFallback(uint32_t codepoint) const {
    const FontGlyph* g = Find(codepoint);
    return g ? g : Find('?');
}

// Finds each slot from the glyph's address, so both references must come from this atlas's
// glyphs_; a copied FontGlyph would give a meaningless slot.
float FontAtlas::Kerning(const FontGlyph& left, const FontGlyph& right, float pixelSize) const {
    if (kerning_.empty()) return 0;
    auto a = static_cast<uint32_t>(&left - glyphs_.data());
    auto b = static_cast<uint32_t>(&right - glyphs_.data());
    auto it = kerning_.find(a << 16 | b);
    return it != kerning_.end() ? it->second * pixelSize : 0.0f;
}

GlyphQuad FontAtlas::Place(const FontGlyph& g, glm::vec2 pen, float pixelSize) const {
    GlyphQuad q;
    // Glyph boxes are stored for a size of 1 and scaled here: an x0 of 0.05 at pixelSize 40 starts
    // 2 pixels right of the pen.
    q.min = pen + glm::vec2(g.x0, g.y0) * pixelSize;
    q.max = pen + glm::vec2(g.x1, g.y1) * pixelSize;
    q.uvMin = {g.u0, g.v0};
    q.uvMax = {g.u1, g.v1};
    return q;
}

// Appends to `out` without clearing it and returns the width of the widest line. The first
// baseline is at y = 0 and later ones go down from it. With advances of 0.5, no kerning and
// pixelSize 20, "ab\nc" puts b at x = 10 and c at x = 0 one line lower, and returns 20.
float FontAtlas::Layout(std::string_view utf8, float pixelSize, std::vector<GlyphQuad>& out) const {
    glm::vec2 pen(0.0f);
    float widest = 0;
    const FontGlyph* previous = nullptr;
    for (size_t pos = 0; pos < utf8.size();) {
        uint32_t cp = NextCodepoint(utf8, pos);
        if (cp == '\n') {
            widest = std::max(widest, pen.x);
            pen = {0.0f, pen.y - LineHeight(pixelSize)};
            // Forgotten so that the first glyph of a line is not kerned against the last one of
            // the line before.
            previous = nullptr;
            continue;
        }
        const FontGlyph* g = FindOrFallback(cp);
        if (!g) continue;
        if (previous) pen.x += Kerning(*previous, *g, pixelSize);
        if (g->visible) out.push_back(Place(*g, pen, pixelSize));
        // Invisible glyphs such as a space add no quad but still move the pen.
        pen.x += g->advance * pixelSize;
        previous = g;
    }
    // The last line has no newline after it to record its width, so it is compared here.
    return std::max(widest, pen.x);
}

}  // namespace engine
