// The UI's output: screen-space quads the renderer draws after the 3D cameras, in order.
// Coordinates are display pixels with the origin at the bottom left.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

enum class UiTexture { None, Sprites, Font };

struct UiQuad {
    glm::vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left
    glm::vec2 uvMin{0.0f}, uvMax{1.0f};  // atlas rectangle; v grows downward (image rows)
    glm::vec4 color{1.0f};               // tint, alpha already multiplied by canvas groups
    UiTexture texture = UiTexture::None;
    // Signed-distance atlases: pixels of distance the atlas's 0..255 range spans at this
    // quad's scale, so edges stay crisp at any size.
    float sdfPixelRange = 0.0f;
};

using UiDrawList = std::vector<UiQuad>;

}  // namespace engine
