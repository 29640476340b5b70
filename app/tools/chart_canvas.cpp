/*
 * Paints into an RGBA image held in memory. Both rectangles and glyphs end in Blend, one pixel at
 * a time, and the callers clip to the image beforehand because Blend does no bounds check. Text
 * lays a string out with the shared font atlas, then turns each glyph's distance values into
 * coverage, so drawing order matters: later shapes cover or mix with earlier ones.
 */
#include "app/tools/chart_canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/font_atlas.h"

namespace app {

ChartCanvas::ChartCanvas(int width, int height, Rgb background) {
    image_ = engine::Image{width, height, 4, std::vector<uint8_t>(size_t(width) * height * 4)};
    // The buffer starts as zeros, so this fill also makes each pixel opaque, through Blend.
    Fill(0, 0, width, height, background);
}

// x1 and y1 are exclusive: Fill(2, 0, 5, 1) paints columns 2, 3 and 4. Parts outside the image are
// cut off, and an empty or reversed range paints nothing.
void ChartCanvas::Fill(int x0, int y0, int x1, int y1, Rgb colour) {
    for (int y = std::max(0, y0); y < std::min(image_.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image_.width, x1); ++x) Blend(x, y, colour, 1);
}

// Moves each channel towards `colour` by `coverage`, from 0 to 1: 255 towards 40 at 0.5 gives
// 147.5, stored as 148.
void ChartCanvas::Blend(int x, int y, Rgb colour, float coverage) {
    uint8_t* p = image_.row(y) + x * 4;
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<uint8_t>(std::lround(p[c] + (colour[c] - p[c]) * coverage));
    p[3] = 255;
}

void ChartCanvas::Text(std::string_view utf8, float x, float baseline, float pixelSize,
                       Rgb colour, Align align) {
    const engine::FontAtlas& font = engine::FontAtlas::Get();
    if (!font.loaded()) return;
    std::vector<engine::GlyphQuad> quads;
    const float width = font.Layout(utf8, pixelSize, quads);
    if (align == Align::Centre) x -= width / 2;
    if (align == Align::Right) x -= width;
    const engine::Image& atlas = font.image();
    // Atlas texels: 128 on the edge, lower inside; sdfRange atlas pixels span 0..255.
    const float pixelsPer255 = font.SdfPixelRange(pixelSize);
    for (const engine::GlyphQuad& q : quads) {
        const int px0 = static_cast<int>(std::floor(x + q.min.x));
        const int px1 = static_cast<int>(std::ceil(x + q.max.x));
        // Glyph quads count y upwards from the baseline and image rows count down, so the quad's
        // max.y gives the top row.
        const int py0 = static_cast<int>(std::floor(baseline - q.max.y));
        const int py1 = static_cast<int>(std::ceil(baseline - q.min.y));
        for (int py = std::max(0, py0); py < std::min(image_.height, py1); ++py)
            for (int px = std::max(0, px0); px < std::min(image_.width, px1); ++px) {
                // Sampling is at the pixel's centre, hence the 0.5. s runs from 0 to 1 left to
                // right, t from 0 to 1 bottom to top.
                const float s = (px + 0.5f - (x + q.min.x)) / (q.max.x - q.min.x);
                const float t = (baseline - (py + 0.5f) - q.min.y) / (q.max.y - q.min.y);
                const float u = q.uvMin.x + s * (q.uvMax.x - q.uvMin.x);
                const float v = q.uvMax.y + t * (q.uvMin.y - q.uvMax.y);
                // The pixel box was rounded outwards, so a centre can lie just outside the quad;
                // the clamp keeps the nearest-texel lookup inside the atlas.
                const int ax = std::clamp(static_cast<int>(u * atlas.width), 0, atlas.width - 1);
                const int ay = std::clamp(static_cast<int>(v * atlas.height), 0, atlas.height - 1);
                const uint8_t texel = atlas.pixels[size_t(ay) * atlas.width + ax];
                // Signed distance to the edge in output pixels, positive inside. With pixelsPer255
                // at 4, texel 128 gives 0 and coverage 0.5, texel 96 gives about 0.5 and full
                // coverage, and texel 160 gives none.
                const float inside = (128.0f - texel) / 255.0f * pixelsPer255;
                const float coverage = std::clamp(0.5f + inside, 0.0f, 1.0f);
                if (coverage > 0) Blend(px, py, colour, coverage);
            }
    }
}

}  // namespace app
