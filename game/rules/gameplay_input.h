// GameplayInput: a press of the first touch becomes a ray from the main camera through the
// touch point, cast against the blocks' and the chest's layers. A hit on the unlocked chest
// wins the level; a hit on a block is broadcast as OnBlockSelected. One component in the scene.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/math/ray.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"

namespace game {

class GameplayInput : public engine::Component {
  public:
    static constexpr float kMaxRayDistance = 200.0f;  // world units

    void OnInputStart(glm::vec2 _screenPos);
    void OnInputEnd(glm::vec2 _screenPos);

    // The layers a tap can hit (the blocks' and the chest's); set by the scene.
    uint32_t blockLayerMask = engine::kAllLayers;
    engine::Ray ray;
    engine::Ref<engine::Camera> camera;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    BusSubscriptions subscriptions_;
};

}  // namespace game
