// FontAtlas: the game's text face (DejaVu Sans Bold) rasterised at start-up as signed distance
// fields into one single-channel Image, with the metrics to lay text out at any pixel size.
// The process-wide atlas is built on first use and lives for the process. When the font file
// cannot be found the atlas logs it once and stays empty: text then draws nothing.
// Texels follow the sprite atlas's rule: 128 on the edge, lower inside.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// One glyph. Measures are in ems (multiply by the pixel size), relative to the pen on the
// baseline, y up.
struct FontGlyph {
    uint32_t codepoint = 0;
    float advance = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad box, distance padding included
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas rectangle, v downward
    bool visible = false;                  // false for blanks such as the space
};

// A glyph placed by a layout: pixels, y up, relative to the layout's origin.
struct GlyphQuad {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
};

class FontAtlas {
  public:
    // Folder of the designer data; its fonts/ is searched before the system's font folder.
    // Set before the first Get().
    static void SetAssetsDir(std::string dir);
    static const FontAtlas& Get();
    // Reads the font Get() would load (the first of DefaultFontPaths() that exists) and checks
    // it whole; throws AssetError naming the file when it is damaged. Nothing there: no throw
    // (text then draws nothing, as Get() logs).
    static void CheckFontFile();
    // The code points the atlas bakes: <assets>/fonts/charset.txt (scripts/make-font-subset.sh
    // writes it), else the set that script starts from: ASCII, Latin-1, Latin Extended-A and a
    // few marks (logged when the file is there but broken).
    static std::vector<uint32_t> Charset();
    // A charset file's code points, sorted: one HEX or HEX-HEX a line, '#' lines and blank
    // ones skipped. Empty, with `problem` set, when a line is neither.
    static std::vector<uint32_t> ReadCharset(std::string_view text, std::string* problem = nullptr);
    // Files tried in order: <assets>/fonts/DejaVuSans-Bold.ttf, then the system's copy.
    static std::vector<std::string> DefaultFontPaths();

    // Loads the first readable font of `paths`.
    explicit FontAtlas(const std::vector<std::string>& paths);

    bool loaded() const { return loaded_; }
    const std::string& fontPath() const { return font_path_; }
    const Image& image() const { return image_; }
    // Atlas pixels per em, and the distance in atlas pixels that 0..255 spans.
    float bakeSize() const { return bake_size_; }
    float sdfRange() const { return sdf_range_; }
    // What sdfRange spans on screen for text drawn at `pixelSize` pixels per em.
    float SdfPixelRange(float pixelSize) const { return sdf_range_ * pixelSize / bake_size_; }

    // Vertical metrics, in pixels at `pixelSize` pixels per em. Descent is negative.
    float Ascent(float pixelSize) const { return ascent_ * pixelSize; }
    float Descent(float pixelSize) const { return descent_ * pixelSize; }
    float LineHeight(float pixelSize) const { return line_height_ * pixelSize; }

    // The glyph of a code point, or null when the atlas lacks it.
    const FontGlyph* Find(uint32_t codepoint) const;
    // As Find, with "?" standing in for missing code points; null only when nothing loaded.
    const FontGlyph* FindOrFallback(uint32_t codepoint) const;
    // Extra advance between two neighbours, in pixels at `pixelSize` (usually negative).
    float Kerning(const FontGlyph& left, const FontGlyph& right, float pixelSize) const;
    // The quad of `glyph` with the pen at `pen` (pixels, on the baseline).
    GlyphQuad Place(const FontGlyph& glyph, glm::vec2 pen, float pixelSize) const;

    // Lays out UTF-8 text at `pixelSize`: pen from x = 0 on the first baseline at y = 0,
    // a new line (one LineHeight lower) at each '\n'. Appends the visible glyphs to `out` and
    // returns the widest line's advance in pixels.
    float Layout(std::string_view utf8, float pixelSize, std::vector<GlyphQuad>& out) const;

  private:
    void Build(const std::vector<unsigned char>& fontData);

    bool loaded_ = false;
    std::string font_path_;
    Image image_;
    float bake_size_ = 1;
    float sdf_range_ = 1;
    float ascent_ = 0, descent_ = 0, line_height_ = 0;
    std::vector<FontGlyph> glyphs_;
    std::vector<int> ascii_;  // code point < 128 -> index into glyphs_, or -1
    std::unordered_map<uint32_t, int> others_;
    // Kerning of glyph pairs (indices into glyphs_, packed as left << 16 | right), in ems.
    std::unordered_map<uint32_t, float> kerning_;
};

}  // namespace engine
