// SpriteRenderer: draws one sprite of the SpriteAtlas as a flat quad in its object's local xy
// plane, `size` world units across (scaled by the transform), seen from both sides, with
// crisp signed-distance edges at any distance. A nine-slice sprite (a panel) keeps its corners
// `sliceBorder` units across at any size. Sprites are blended: they draw after the opaque
// meshes, in `sortingOrder`, far to near within one order.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/scene/component.h"

namespace engine {

class SpriteRenderer : public Component {
  public:
    int sprite = -1;  // SpriteAtlas id; -1 draws nothing
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f};
    glm::vec2 pivot{0.5f};  // point of the quad at the object's origin, 0..1 from bottom left
    int sortingOrder = 0;
    // World units of a sliced sprite's corners (at most half the size); 0 stretches the
    // sprite whole. Sprites without a nine-slice border are always stretched.
    float sliceBorder = 0.0f;

    // Looks the sprite up by name; an unknown name draws nothing.
    void SetSprite(const std::string& name);

    ~SpriteRenderer() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
