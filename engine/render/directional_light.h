// DirectionalLight: the scene's sun. It shines along its transform's forward (+z). The renderer
// uses the first enabled light of the scene and a neutral light when there is none. Also
// carries the scene's ambient colour, which lit materials add where the sun does not reach.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace engine {

class DirectionalLight : public Component {
  public:
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 ambientColor{0.35f, 0.38f, 0.45f};

    // The first enabled light of the active scene, or null.
    static DirectionalLight* main();
    // World direction the light travels in (unit length).
    glm::vec3 direction() const;

    ~DirectionalLight() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
