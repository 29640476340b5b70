// The UI's output as the renderer takes it: screen-space quads drawn after the 3D cameras, in
// order. Plain values owned by whoever fills the list (the UI builds it each frame); the
// renderer only reads it. Coordinates are display pixels with the origin at the bottom left.
//
// Each quad samples its texture's rectangle upright: corners[0] (bottom-left) takes
// (uvMin.x, uvMax.y), corners[2] (top-right) takes (uvMax.x, uvMin.y). Sprites sample
// SpriteAtlas::Get().image(), Font samples FontAtlas::Get().image(); both are signed-distance
// atlases (128 on the edge, lower inside) drawn with
//   coverage = clamp((128/255 − texel) × sdfPixelRange + 0.5, 0, 1),  alpha = color.a × coverage.
// None is a plain colour.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

enum class UiTexture { None, Sprites, Font };

struct UiQuad {
    glm::vec2 corners[4];                // bottom-left, bottom-right, top-right, top-left
    glm::vec2 uvMin{0.0f}, uvMax{1.0f};  // atlas rectangle; v grows downward (image rows)
    glm::vec4 color{1.0f};               // tint, alpha already multiplied by canvas groups
    UiTexture texture = UiTexture::None;
    // Signed-distance atlases: pixels of distance the atlas's 0..255 range spans at this
    // quad's scale, so edges stay crisp at any size.
    float sdfPixelRange = 0.0f;
};

using UiDrawList = std::vector<UiQuad>;

}  // namespace engine
