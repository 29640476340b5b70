// SpriteAtlas: the game's pictures (shape symbols, coin, lock, hand, restart and die icons,
// rounded panels), drawn procedurally at start-up as signed distance fields into one
// single-channel Image, so they stay crisp at any size. Sprites are found by name; the id is
// stable for the process.
//
// Pixel values: 128 on a shape's edge, lower inside, higher outside:
//   value = 128 + distance × 255 / sdfRange   (distance in atlas pixels, clamped to 0..255).
// A renderer draws a texel v (0..1) at a scale where sdfRange spans R screen pixels with
//   coverage = clamp((128/255 − v) × R + 0.5, 0, 1).
// Soft sprites hold 255 × (1 − coverage) instead of a distance; draw them with R = 1.
#pragma once

#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

struct SpriteInfo {
    std::string name;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // rectangle in the atlas, v downward
    float sdfRange = 0;                    // distance in atlas pixels that 0..255 spans
    int cellSize = 0;                      // pixels per side of the sprite's cell
    // Nine-slice border for panels, as a fraction of the cell (0 when not sliced).
    float border = 0;
    // A coverage falloff, not a distance (particles): draw with R = 1 at any size.
    bool soft = false;
};

class SpriteAtlas {
  public:
    // Texel value on a shape's edge.
    static constexpr int kEdgeValue = 128;

    // The process-wide atlas, built on first use.
    static const SpriteAtlas& Get();

    const Image& image() const { return image_; }
    // Sprite id by name, or -1.
    int Find(const std::string& name) const;
    const SpriteInfo& info(int id) const { return sprites_.at(id); }
    int count() const { return static_cast<int>(sprites_.size()); }

    SpriteAtlas();

  private:
    Image image_;
    std::vector<SpriteInfo> sprites_;
};

}  // namespace engine
