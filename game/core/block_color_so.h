// BlockColorSO: one colour set of a block's look — the body's lit and shaded colours and the
// tint of its shape symbols. Design data in the assets configuration, one per colour and look.
#pragma once

#include <glm/vec4.hpp>

namespace game {

struct BlockColorSO {
    glm::vec4 BaseColor{1.0f};    // material "_BaseColor"
    glm::vec4 ShadowColor{1.0f};  // material "_SColor"
    glm::vec4 SpriteColor{1.0f};  // shape symbols
};

}  // namespace game
