// FontAtlas: the game's text face (DejaVu Sans Bold) as signed distance fields in one
// single-channel Image, with the metrics to lay text out at any pixel size. The process-wide
// atlas is the one the build baked from the shipped font (no font file is parsed at start);
// only a designer's own font in <assets>/fonts, differing from the shipped one, is checked and
// drawn at start instead. It is built on first use and lives for the process.
// Texels follow the sprite atlas's rule: 128 on the edge, lower inside.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/font_bake.h"
#include "engine/render/font_glyph.h"
#include "engine/render/image.h"

namespace engine {

// A glyph placed by a layout: pixels, y up, relative to the layout's origin.
struct GlyphQuad {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
};

class FontAtlas {
  public:
    // Folder of the designer data; a font in its fonts/ other than the shipped one is used
    // instead of the baked atlas. Set before the first Get().
    static void SetAssetsDir(std::string dir);
    static const FontAtlas& Get();
    // Checks the font Get() would read, if any (a designer's font, see above) whole; throws
    // AssetError naming the file when it cannot be read or is damaged.
    static void CheckFontFile();
    // The designer's font file Get() looks for: <assets>/fonts/DejaVuSans-Bold.ttf.
    static std::vector<std::string> DefaultFontPaths();
    // What Get() makes for the assets folder `dir`: the font there when it is not the shipped
    // one and can be drawn, else the baked atlas.
    static FontAtlas ForAssetsDir(const std::string& dir);

    // The atlas the build baked from the shipped font.
    FontAtlas();
    // Draws the first readable font of `paths` (the baked atlas's characters); empty when none.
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
    void Adopt(FontBake bake);

    bool loaded_ = false;
    std::string font_path_;  // empty for the baked atlas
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
