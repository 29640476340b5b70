// Image: a CPU-side picture, rows from the top, tightly packed. Atlases are built into
// Images at start-up and uploaded as textures by the renderer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    int channels = 1;  // 1: single channel (signed distance or coverage), 4: RGBA8
    std::vector<uint8_t> pixels;
    uint8_t* row(int y) { return pixels.data() + static_cast<size_t>(y) * width * channels; }
};

}  // namespace engine
