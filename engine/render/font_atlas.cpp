#include "engine/render/font_atlas.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include <glm/geometric.hpp>
#include "engine/platform/files/file_contents.h"
#include "engine/platform/records/json_asset.h"
#include "engine/platform/system/log.h"
#include "engine/render/atlas_cache.h"
#include "engine/render/font_check.h"
#include "engine/render/outline_sdf.h"
#include "engine/render/shelf_packer.h"
#include "engine/render/utf8.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {

constexpr const char* kFontFile = "DejaVuSans-Bold.ttf";
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu";
constexpr float kBakeSize = 40.0f;  // atlas pixels per em
constexpr int kPadding = 5;         // atlas pixels of distance kept around each glyph
constexpr int kAtlasWidth = 512;
constexpr size_t kMaxFontBytes = 32u << 20;  // DejaVu Sans Bold whole is 700 KB

constexpr const char* kCharsetFile = "charset.txt";

std::string& AssetsDir() {
    static std::string dir;
    return dir;
}

// When no charset file can be read (a font of the system's, a test's own): printable ASCII,
// Latin-1, Latin Extended-A and the marks scripts/make-font-subset.sh adds.
std::vector<uint32_t> DefaultCharset() {
    std::vector<uint32_t> set;
    const std::pair<uint32_t, uint32_t> ranges[] = {
        {0x20, 0x7E},     {0xA0, 0x17F},    {0x2013, 0x2014}, {0x2018, 0x201E}, {0x2022, 0x2022},
        {0x2026, 0x2026}, {0x202F, 0x202F}, {0x2039, 0x203A}, {0x2212, 0x2212}};
    for (auto [lo, hi] : ranges)
        for (uint32_t cp = lo; cp <= hi; ++cp) set.push_back(cp);
    return set;
}

// One hexadecimal code point, or nothing.
std::optional<uint32_t> ParseCodepoint(std::string_view hex) {
    if (hex.empty() || hex.size() > 6) return std::nullopt;
    uint32_t value = 0;
    for (char c : hex) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                           : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    if (value > 0x10FFFF) return std::nullopt;
    return value;
}

}  // namespace

std::vector<uint32_t> FontAtlas::ReadCharset(std::string_view text, std::string* problem) {
    std::vector<uint32_t> set;
    size_t lineNo = 0;
    while (!text.empty()) {
        ++lineNo;
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        size_t dash = line.find('-');
        std::optional<uint32_t> lo = ParseCodepoint(line.substr(0, dash));
        std::optional<uint32_t> hi =
            dash == std::string_view::npos ? lo : ParseCodepoint(line.substr(dash + 1));
        // A range past what any font maps is a broken file, not a wish.
        if (!lo || !hi || *hi < *lo || *hi - *lo > 0xFFFF) {
            if (problem) *problem = "line " + std::to_string(lineNo) + " is not HEX or HEX-HEX";
            return {};
        }
        for (uint32_t cp = *lo; cp <= *hi; ++cp) set.push_back(cp);
    }
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

std::vector<uint32_t> FontAtlas::Charset() {
    if (AssetsDir().empty()) return DefaultCharset();
    const std::string path = AssetsDir() + "/fonts/" + kCharsetFile;
    std::optional<std::string> text = ReadFileContents(path);
    if (!text) return DefaultCharset();
    std::string problem;
    std::vector<uint32_t> set = ReadCharset(*text, &problem);
    if (set.empty()) {
        Log::Errorf("font characters %s: %s; the default set instead", path.c_str(),
                    problem.empty() ? "no character" : problem.c_str());
        return DefaultCharset();
    }
    return set;
}

namespace {

// The whole file, or nothing (with `why`) when it is missing, empty or past the limit.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out, std::string* why = nullptr) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return fail("cannot open it");
    if (size == 0) return fail("it is empty or not a file");
    if (size > kMaxFontBytes) return fail("it is larger than any font");
    std::optional<std::string> text = ReadFileContents(path);
    if (!text) return fail("cannot read it");
    if (text->empty()) return fail("it is empty or not a file");
    if (text->size() > kMaxFontBytes) return fail("it is larger than any font");
    out.assign(text->begin(), text->end());
    return true;
}

// The glyph's outline in bitmap pixels (y down, origin at the bitmap's top-left, which sits
// at (ix0, iy0) from the pen), curves cut into short straight pieces.
std::vector<Contour> GlyphContours(const stbtt_fontinfo& info, int glyph, float scale, int ix0,
                                   int iy0) {
    stbtt_vertex* v = nullptr;
    int n = stbtt_GetGlyphShape(&info, glyph, &v);
    std::vector<Contour> contours;
    auto at = [&](float x, float y) {
        return glm::vec2(x * scale - static_cast<float>(ix0), -y * scale - static_cast<float>(iy0));
    };
    glm::vec2 pen(0.0f);
    for (int i = 0; i < n; ++i) {
        glm::vec2 to = at(v[i].x, v[i].y);
        switch (v[i].type) {
            case STBTT_vmove:
                contours.emplace_back();
                break;
            case STBTT_vline:
                break;
            case STBTT_vcurve: {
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
            case STBTT_vcubic: {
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
    stbtt_FreeShape(&info, v);
    return contours;
}

}  // namespace

void FontAtlas::SetAssetsDir(std::string dir) {
    AssetsDir() = std::move(dir);
}

std::vector<std::string> FontAtlas::DefaultFontPaths() {
    std::vector<std::string> paths;
    if (!AssetsDir().empty()) paths.push_back(AssetsDir() + "/fonts/" + kFontFile);
    paths.push_back(std::string(kSystemFontDir) + "/" + kFontFile);
    return paths;
}

void FontAtlas::CheckFontFile() {
    for (const std::string& path : DefaultFontPaths()) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) continue;
        std::vector<unsigned char> data;
        std::string why;
        if (!ReadFile(path, data, &why)) throw AssetError(path, "", "cannot read the font: " + why);
        if (auto problem = FontFileProblem(data))
            throw AssetError(path, "", "a damaged font: " + *problem);
        return;
    }
}

const FontAtlas& FontAtlas::Get() {
    static const FontAtlas atlas(DefaultFontPaths());
    return atlas;
}

FontAtlas::FontAtlas(const std::vector<std::string>& paths) {
    // An empty atlas still has one blank texel, so a renderer can upload it as it is.
    image_ = Image{1, 1, 1, {255}};
    ascii_.assign(128, -1);
    std::vector<unsigned char> data;
    for (const std::string& path : paths) {
        if (!ReadFile(path, data)) continue;
        font_path_ = path;
        Build(data);
        if (loaded_) return;
        Log::Errorf("font %s: not a TrueType font this build can read", path.c_str());
    }
    std::string tried;
    for (const std::string& path : paths) tried += (tried.empty() ? "" : ", ") + path;
    Log::Errorf("no usable font (tried %s); text will not be drawn", tried.c_str());
}

void FontAtlas::Build(const std::vector<unsigned char>& fontData) {
    stbtt_fontinfo info;
    // stb_truetype trusts every offset in the file: a damaged one must not get that far.
    if (FontFileProblem(fontData) || !stbtt_InitFont(&info, fontData.data(), 0)) return;

    const float em = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);  // ems per font unit
    const float scale = em * kBakeSize;
    int ascent = 0, descent = 0, line_gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &line_gap);
    ascent_ = static_cast<float>(ascent) * em;
    descent_ = static_cast<float>(descent) * em;
    line_height_ = static_cast<float>(ascent - descent + line_gap) * em;
    bake_size_ = kBakeSize;
    sdf_range_ = 2.0f * kPadding;

    struct Bitmap {
        int glyph;  // index into glyphs_
        int w, h;
        int fontIndex, ix0, iy0;  // what draws its distances
    };
    std::vector<Bitmap> bitmaps;
    std::vector<int> font_glyph_index;
    for (uint32_t cp : Charset()) {
        int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        if ((index == 0 && cp != ' ') || index >= info.numGlyphs) continue;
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
            bitmaps.push_back(
                Bitmap{static_cast<int>(glyphs_.size()), ix1 - ix0, iy1 - iy0, index, ix0, iy0});
            g.visible = true;
            g.x0 = static_cast<float>(ix0) / kBakeSize;
            g.x1 = static_cast<float>(ix1) / kBakeSize;
            g.y1 = -static_cast<float>(iy0) / kBakeSize;
            g.y0 = -static_cast<float>(iy1) / kBakeSize;
        }
        int slot = static_cast<int>(glyphs_.size());
        if (cp < 128)
            ascii_[cp] = slot;
        else
            others_[cp] = slot;
        glyphs_.push_back(g);
        font_glyph_index.push_back(index);
    }

    // A glyph bigger than the atlas can hold (only a broken or foreign font has one) is left
    // blank rather than written past the image.
    std::erase_if(bitmaps, [&](const Bitmap& b) {
        bool tooBig = b.w > kAtlasWidth - 2 || b.h > 4 * kBakeSize;
        if (tooBig) Log::Error("font glyph " + std::to_string(b.glyph) + " is too big; left blank");
        return tooBig;
    });
    // Tallest first for tight shelves; then copy the bitmaps in.
    std::vector<Bitmap>& order = bitmaps;
    std::sort(order.begin(), order.end(), [](const Bitmap& a, const Bitmap& b) {
        return a.h != b.h ? a.h > b.h : a.glyph < b.glyph;
    });
    ShelfPacker packer(kAtlasWidth, 1);
    std::vector<ShelfPacker::Spot> spots;
    for (const Bitmap& b : order) spots.push_back(packer.Place(b.w, b.h));
    image_.width = kAtlasWidth;
    image_.height = (packer.height() + 3) / 4 * 4;
    image_.pixels.assign(static_cast<size_t>(image_.width) * image_.height, 255);
    // The outline code is in the build id; the font and the layout are the rest.
    uint64_t inputs = atlas_cache::Hash(fontData.data(), fontData.size());
    for (const Bitmap& b : order) inputs = atlas_cache::Hash(&b, sizeof b, inputs);
    inputs = atlas_cache::Hash(spots.data(), spots.size() * sizeof spots[0], inputs);
    inputs = atlas_cache::Hash(&image_.height, sizeof image_.height, inputs);
    std::optional<std::vector<uint8_t>> cached =
        atlas_cache::Load("glyphs", inputs, image_.pixels.size());
    if (cached) image_.pixels = std::move(*cached);
    std::vector<uint8_t> distances;
    const float aw = static_cast<float>(image_.width), ah = static_cast<float>(image_.height);
    for (size_t i = 0; i < order.size(); ++i) {
        const Bitmap& b = order[i];
        if (!cached) {
            distances.resize(static_cast<size_t>(b.w) * b.h);
            OutlineSdf(GlyphContours(info, b.fontIndex, scale, b.ix0, b.iy0), b.w, b.h,
                       sdf_range_, distances.data());
            for (int y = 0; y < b.h; ++y)
                std::copy_n(distances.data() + static_cast<size_t>(y) * b.w, b.w,
                            image_.row(spots[i].y + y) + spots[i].x);
        }
        FontGlyph& g = glyphs_[b.glyph];
        g.u0 = static_cast<float>(spots[i].x) / aw;
        g.v0 = static_cast<float>(spots[i].y) / ah;
        g.u1 = static_cast<float>(spots[i].x + b.w) / aw;
        g.v1 = static_cast<float>(spots[i].y + b.h) / ah;
    }

    if (!cached) atlas_cache::Store("glyphs", inputs, image_.pixels);

    for (size_t a = 0; a < glyphs_.size(); ++a)
        for (size_t b = 0; b < glyphs_.size(); ++b) {
            int k = stbtt_GetGlyphKernAdvance(&info, font_glyph_index[a], font_glyph_index[b]);
            if (k != 0) kerning_[static_cast<uint32_t>(a << 16 | b)] = static_cast<float>(k) * em;
        }
    loaded_ = true;
}

const FontGlyph* FontAtlas::Find(uint32_t codepoint) const {
    if (codepoint < 128) {
        int slot = ascii_[codepoint];
        return slot >= 0 ? &glyphs_[slot] : nullptr;
    }
    auto it = others_.find(codepoint);
    return it != others_.end() ? &glyphs_[it->second] : nullptr;
}

const FontGlyph* FontAtlas::FindOrFallback(uint32_t codepoint) const {
    const FontGlyph* g = Find(codepoint);
    return g ? g : Find('?');
}

float FontAtlas::Kerning(const FontGlyph& left, const FontGlyph& right, float pixelSize) const {
    if (kerning_.empty()) return 0;
    auto a = static_cast<uint32_t>(&left - glyphs_.data());
    auto b = static_cast<uint32_t>(&right - glyphs_.data());
    auto it = kerning_.find(a << 16 | b);
    return it != kerning_.end() ? it->second * pixelSize : 0.0f;
}

GlyphQuad FontAtlas::Place(const FontGlyph& g, glm::vec2 pen, float pixelSize) const {
    GlyphQuad q;
    q.min = pen + glm::vec2(g.x0, g.y0) * pixelSize;
    q.max = pen + glm::vec2(g.x1, g.y1) * pixelSize;
    q.uvMin = {g.u0, g.v0};
    q.uvMax = {g.u1, g.v1};
    return q;
}

float FontAtlas::Layout(std::string_view utf8, float pixelSize, std::vector<GlyphQuad>& out) const {
    glm::vec2 pen(0.0f);
    float widest = 0;
    const FontGlyph* previous = nullptr;
    for (size_t pos = 0; pos < utf8.size();) {
        uint32_t cp = NextCodepoint(utf8, pos);
        if (cp == '\n') {
            widest = std::max(widest, pen.x);
            pen = {0.0f, pen.y - LineHeight(pixelSize)};
            previous = nullptr;
            continue;
        }
        const FontGlyph* g = FindOrFallback(cp);
        if (!g) continue;
        if (previous) pen.x += Kerning(*previous, *g, pixelSize);
        if (g->visible) out.push_back(Place(*g, pen, pixelSize));
        pen.x += g->advance * pixelSize;
        previous = g;
    }
    return std::max(widest, pen.x);
}

}  // namespace engine
