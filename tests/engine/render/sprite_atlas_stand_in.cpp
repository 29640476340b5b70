// TEMPORARY stand-in for the sprite atlas that the UI branch builds in engine/render: two
// sprites ("circle", "square") as signed distance fields, so the renderer's tests link and
// draw. Delete this file once engine/render/sprite_atlas.cpp exists.
#include <algorithm>
#include <cmath>

#include "engine/render/sprite_atlas.h"

namespace engine {

SpriteAtlas::SpriteAtlas() {
    const int cell = 32, range = 8;
    image_.width = cell * 2;
    image_.height = cell;
    image_.channels = 1;
    image_.pixels.assign(static_cast<size_t>(image_.width) * image_.height, 0);
    for (int s = 0; s < 2; ++s) {
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                float px = x + 0.5f - cell / 2.0f, py = y + 0.5f - cell / 2.0f;
                float inside = s == 0 ? 11.0f - std::sqrt(px * px + py * py)
                                      : 11.0f - std::max(std::abs(px), std::abs(py));
                float v = std::clamp(0.5f + inside / (2.0f * range), 0.0f, 1.0f);
                image_.row(y)[s * cell + x] = static_cast<uint8_t>(v * 255.0f + 0.5f);
            }
        SpriteInfo info;
        info.name = s == 0 ? "circle" : "square";
        info.u0 = s * 0.5f;
        info.u1 = s * 0.5f + 0.5f;
        info.sdfRange = 2.0f * range;
        info.cellSize = cell;
        sprites_.push_back(info);
    }
}

const SpriteAtlas& SpriteAtlas::Get() {
    static const SpriteAtlas atlas;
    return atlas;
}

int SpriteAtlas::Find(const std::string& name) const {
    for (size_t i = 0; i < sprites_.size(); ++i)
        if (sprites_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
