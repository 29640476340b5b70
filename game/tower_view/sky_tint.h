// SkyTint: paints the sky (the camera's background) in the chosen theme's colour, on its
// first frame and whenever the player chooses another theme. On the main camera's object.
#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/component.h"
#include "game/core/bus_subscriptions.h"

namespace game {

class SkyTint : public engine::Component {
  public:
    void Apply();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { Apply(); }

  private:
    BusSubscriptions subscriptions_;
    glm::vec4 baseSky_{0.0f};  // the camera's own colour, the base look's sky
};

}  // namespace game
