// SpriteAtlas: the game's pictures (shape symbols, coin, lock, hand, rounded panels), drawn
// procedurally at start-up as signed distance fields into one single-channel Image, so they
// stay crisp at any size. Sprites are found by name; the id is stable for the process.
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
};

class SpriteAtlas {
public:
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
