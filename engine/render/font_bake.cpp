#include "engine/render/font_bake.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include "engine/render/atlas_cache.h"
#include "engine/render/font_check.h"
#include "engine/render/outline_sdf.h"
#include "engine/render/shelf_packer.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {

constexpr float kBakeSize = 40.0f;  // atlas pixels per em
constexpr int kPadding = 5;         // atlas pixels of distance kept around each glyph
constexpr int kAtlasWidth = 512;

// A glyph's outline in bitmap pixels (y down, origin at the bitmap's top-left, which sits at
// (ix0, iy0) from the pen), curves cut into short straight pieces.
std::vector<Contour> GlyphContours(const FontVertex* v, size_t n, float scale, int ix0, int iy0) {
    std::vector<Contour> contours;
    auto at = [&](float x, float y) {
        return glm::vec2(x * scale - static_cast<float>(ix0), -y * scale - static_cast<float>(iy0));
    };
    glm::vec2 pen(0.0f);
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 to = at(v[i].x, v[i].y);
        switch (v[i].type) {
            case 1:  // move
                contours.emplace_back();
                break;
            case 2:  // line
                break;
            case 3: {  // quadratic
                glm::vec2 c = at(v[i].cx, v[i].cy);
                // Pieces enough to keep within about 1/20 pixel of the curve: a piece of
                // 1/n of it strays by bend / (4 n²).
                float bend = glm::length(pen - 2.0f * c + to);
                int pieces = std::clamp(static_cast<int>(std::ceil(std::sqrt(bend * 5.0f))), 1, 32);
                for (int k = 1; k < pieces; ++k) {
                    float t = static_cast<float>(k) / static_cast<float>(pieces), u = 1.0f - t;
                    contours.back().push_back(u * u * pen + 2.0f * u * t * c + t * t * to);
                }
                break;
            }
            case 4: {  // cubic
                glm::vec2 c1 = at(v[i].cx, v[i].cy), c2 = at(v[i].cx1, v[i].cy1);
                constexpr int kPieces = 16;
                for (int k = 1; k < kPieces; ++k) {
                    float t = static_cast<float>(k) / kPieces, u = 1.0f - t;
                    contours.back().push_back(u * u * u * pen + 3.0f * u * u * t * c1 +
                                              3.0f * u * t * t * c2 + t * t * t * to);
                }
                break;
            }
        }
        if (contours.empty()) contours.emplace_back();
        contours.back().push_back(to);
        pen = to;
    }
    return contours;
}

// The components of composite glyph `glyph` as (glyph, dx, dy) when each is placed by an offset
// alone; nothing for a simple glyph, or a composite that scales, turns or matches points.
std::vector<std::array<int, 3>> OffsetComponents(const stbtt_fontinfo& info, int glyph) {
    const int at = stbtt__GetGlyfOffset(&info, glyph);
    if (at < 0 || ttSHORT(info.data + at) >= 0) return {};
    constexpr uint16_t kWords = 0x1, kOffsets = 0x2, kScales = 0x8 | 0x40 | 0x80, kMore = 0x20;
    std::vector<std::array<int, 3>> parts;
    // The font check has walked every component record, so the reads stay in the file.
    unsigned char* p = info.data + at + 10;
    for (uint16_t flags = kMore; flags & kMore;) {
        flags = ttUSHORT(p);
        const int index = ttUSHORT(p + 2);
        p += 4;
        if (!(flags & kOffsets) || (flags & kScales)) return {};
        if (flags & kWords) {
            parts.push_back({index, ttSHORT(p), ttSHORT(p + 2)});
            p += 4;
        } else {
            parts.push_back({index, static_cast<int8_t>(p[0]), static_cast<int8_t>(p[1])});
            p += 2;
        }
    }
    return parts;
}

bool Open(const std::vector<unsigned char>& font, stbtt_fontinfo& info, std::string* why) {
    // stb_truetype trusts every offset in the file: a damaged one must not get that far.
    if (auto problem = FontFileProblem(font)) {
        if (why) *why = *problem;
        return false;
    }
    if (!stbtt_InitFont(&info, font.data(), 0)) {
        if (why) *why = "not a TrueType font this build can read";
        return false;
    }
    return true;
}

}  // namespace

std::vector<uint32_t> FontCodepoints(const std::vector<unsigned char>& font) {
    std::vector<uint32_t> codepoints;
    stbtt_fontinfo info;
    if (!Open(font, info, nullptr)) return codepoints;
    for (uint32_t cp = 0x20; cp <= 0x2FFFF; ++cp) {
        if ((cp >= 0x7F && cp < 0xA0) || (cp >= 0xD800 && cp < 0xE000)) continue;  // controls
        if (stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0) codepoints.push_back(cp);
    }
    return codepoints;
}

std::optional<std::vector<uint32_t>> ReadCharset(std::string_view text, std::string* problem) {
    auto hex = [](std::string_view digits) -> std::optional<uint32_t> {
        if (digits.empty() || digits.size() > 6) return std::nullopt;
        uint32_t value = 0;
        for (char c : digits) {
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
            if (d < 0) return std::nullopt;
            value = value * 16 + static_cast<uint32_t>(d);
        }
        return value <= 0x10FFFF ? std::optional<uint32_t>(value) : std::nullopt;
    };
    std::vector<uint32_t> set;
    for (size_t lineNo = 1; !text.empty(); ++lineNo) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const size_t dash = line.find('-');
        std::optional<uint32_t> lo = hex(line.substr(0, dash));
        std::optional<uint32_t> hi = dash == std::string_view::npos ? lo : hex(line.substr(dash + 1));
        // A range past what any font maps is a broken file, not a wish.
        if (!lo || !hi || *hi < *lo || *hi - *lo > 0xFFFF) {
            if (problem) *problem = "line " + std::to_string(lineNo) + " is not HEX or HEX-HEX";
            return std::nullopt;
        }
        for (uint32_t cp = *lo; cp <= *hi; ++cp) set.push_back(cp);
    }
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

std::optional<FontShapes> ReadFontShapes(const std::vector<unsigned char>& fontData,
                                         const std::vector<uint32_t>& charset, std::string* why) {
    stbtt_fontinfo info;
    if (!Open(fontData, info, why)) return std::nullopt;

    FontShapes out;
    const float em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);  // ems per font unit
    const float scale = em * kBakeSize;
    out.scale = scale;
    int ascent = 0, descent = 0, line_gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &line_gap);
    out.ascent = static_cast<float>(ascent) * em;
    out.descent = static_cast<float>(descent) * em;
    out.lineHeight = static_cast<float>(ascent - descent + line_gap) * em;
    out.bakeSize = kBakeSize;
    out.sdfRange = 2.0f * kPadding;

    struct Bitmap {
        int glyph;  // index into out.glyphs
        int w, h;
        int fontIndex, ix0, iy0;
    };
    std::vector<Bitmap> bitmaps;
    std::vector<int> font_glyph_index;
    for (uint32_t cp : charset) {
        int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        if ((index == 0 && cp != ' ') || index < 0 || index >= info.numGlyphs) continue;
        FontGlyph g;
        g.codepoint = cp;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        g.advance = static_cast<float>(advance) * em;
        // The glyph's box grown by the padding, as stbtt_GetGlyphSDF would make it; the
        // distances come from our own outline pass, many times faster than stb's.
        int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
        stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &ix0, &iy0, &ix1, &iy1);
        if (ix0 != ix1 && iy0 != iy1) {
            ix0 -= kPadding;
            iy0 -= kPadding;
            ix1 += kPadding;
            iy1 += kPadding;
            // A glyph bigger than the atlas can hold (only a broken or foreign font has one)
            // is left blank rather than written past the image.
            if (ix1 - ix0 <= kAtlasWidth - 2 && iy1 - iy0 <= 4 * kBakeSize) {
                bitmaps.push_back(Bitmap{static_cast<int>(out.glyphs.size()), ix1 - ix0,
                                         iy1 - iy0, index, ix0, iy0});
            }
        }
        out.glyphs.push_back(g);
        font_glyph_index.push_back(index);
        if (out.glyphs.size() == 0xFFFF) break;  // kerning indexes glyphs in 16 bits
    }

    // Tallest first for tight shelves.
    std::sort(bitmaps.begin(), bitmaps.end(), [](const Bitmap& a, const Bitmap& b) {
        return a.h != b.h ? a.h > b.h : a.glyph < b.glyph;
    });
    ShelfPacker packer(kAtlasWidth, 1);
    std::vector<ShelfPacker::Spot> spots;
    for (const Bitmap& b : bitmaps) spots.push_back(packer.Place(b.w, b.h));
    out.width = kAtlasWidth;
    out.height = std::max(4, (packer.height() + 3) / 4 * 4);
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        FontShape shape{spots[i].x, spots[i].y, b.w, b.h, b.ix0, b.iy0,
                        static_cast<uint32_t>(out.vertices.size()), 0,
                        static_cast<uint32_t>(b.glyph)};
        stbtt_vertex* v = nullptr;
        const int n = stbtt_GetGlyphShape(&info, b.fontIndex, &v);
        for (int k = 0; k < n; ++k)
            out.vertices.push_back({v[k].type, v[k].x, v[k].y, v[k].cx, v[k].cy, v[k].cx1, v[k].cy1});
        stbtt_FreeShape(&info, v);
        // stb_truetype draws a composite as its components' outlines, each moved, one after another.
        std::vector<FontPart> parts;
        int covered = 0;
        for (const auto& [component, dx, dy] : OffsetComponents(info, b.fontIndex)) {
            stbtt_vertex* cv = nullptr;
            const int cn = stbtt_GetGlyphShape(&info, component, &cv);
            stbtt_FreeShape(&info, cv);
            if (cn <= 0) continue;
            covered += cn;
            parts.push_back({static_cast<uint32_t>(out.shapes.size()), static_cast<uint32_t>(cn),
                             static_cast<int16_t>(dx), static_cast<int16_t>(dy)});
        }
        if (covered == n) out.parts.insert(out.parts.end(), parts.begin(), parts.end());
        shape.vertexCount = static_cast<uint32_t>(out.vertices.size()) - shape.firstVertex;
        out.shapes.push_back(shape);
        PlaceGlyph(out.glyphs[b.glyph], shape, kBakeSize, out.width, out.height);
    }

    for (size_t a = 0; a < out.glyphs.size(); ++a)
        for (size_t b = 0; b < out.glyphs.size(); ++b) {
            int k = stbtt_GetGlyphKernAdvance(&info, font_glyph_index[a], font_glyph_index[b]);
            if (k != 0)
                out.kerning.push_back({static_cast<uint16_t>(a), static_cast<uint16_t>(b),
                                       static_cast<float>(k) * em});
        }
    return out;
}

void PlaceGlyph(FontGlyph& g, const FontShape& shape, float bakeSize, int width, int height) {
    const float aw = static_cast<float>(width), ah = static_cast<float>(height);
    g.visible = true;
    g.x0 = static_cast<float>(shape.ix0) / bakeSize;
    g.x1 = static_cast<float>(shape.ix0 + shape.w) / bakeSize;
    g.y1 = -static_cast<float>(shape.iy0) / bakeSize;
    g.y0 = -static_cast<float>(shape.iy0 + shape.h) / bakeSize;
    g.u0 = static_cast<float>(shape.x) / aw;
    g.v0 = static_cast<float>(shape.y) / ah;
    g.u1 = static_cast<float>(shape.x + shape.w) / aw;
    g.v1 = static_cast<float>(shape.y + shape.h) / ah;
}

FontBake DrawFontShapes(const FontShapes& shapes) {
    FontBake bake;
    bake.bakeSize = shapes.bakeSize;
    bake.sdfRange = shapes.sdfRange;
    bake.ascent = shapes.ascent;
    bake.descent = shapes.descent;
    bake.lineHeight = shapes.lineHeight;
    bake.glyphs = shapes.glyphs;
    bake.kerning = shapes.kerning;
    Image& image = bake.image;
    image.width = shapes.width;
    image.height = shapes.height;
    image.channels = 1;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 255);
    // The outline code is in the build id; the shapes and the layout are the rest.
    uint64_t inputs = atlas_cache::Hash(shapes.vertices.data(),
                                        shapes.vertices.size() * sizeof(FontVertex));
    inputs = atlas_cache::Hash(shapes.shapes.data(), shapes.shapes.size() * sizeof(FontShape), inputs);
    inputs = atlas_cache::Hash(&shapes.scale, sizeof shapes.scale, inputs);
    inputs = atlas_cache::Hash(&image.height, sizeof image.height, inputs);
    if (std::optional<std::vector<uint8_t>> cached =
            atlas_cache::Load("glyphs", inputs, image.pixels.size())) {
        image.pixels = std::move(*cached);
        return bake;
    }
    std::vector<uint8_t> distances;
    for (const FontShape& s : shapes.shapes) {
        // A shape outside the atlas or its vertices (only a damaged table can say so) stays blank.
        if (s.x < 0 || s.y < 0 || s.w <= 0 || s.h <= 0 || s.x + s.w > image.width ||
            s.y + s.h > image.height || s.firstVertex > shapes.vertices.size() ||
            s.vertexCount > shapes.vertices.size() - s.firstVertex)
            continue;
        distances.resize(static_cast<size_t>(s.w) * s.h);
        OutlineSdf(GlyphContours(shapes.vertices.data() + s.firstVertex, s.vertexCount,
                                 shapes.scale, s.ix0, s.iy0),
                   s.w, s.h, bake.sdfRange, distances.data());
        for (int y = 0; y < s.h; ++y)
            std::copy_n(distances.data() + static_cast<size_t>(y) * s.w, s.w,
                        image.row(s.y + y) + s.x);
    }
    atlas_cache::Store("glyphs", inputs, image.pixels);
    return bake;
}

}  // namespace engine
