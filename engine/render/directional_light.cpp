/*
 * Lists each directional light in the registry while it is enabled, and picks the active scene's
 * light from that list.
 */
#include "engine/render/directional_light.h"

#include <glm/geometric.hpp>

#include "engine/render/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

DirectionalLight::~DirectionalLight() {
    ComponentRegistry<DirectionalLight>::Remove(this);
}

void DirectionalLight::OnEnable() {
    ComponentRegistry<DirectionalLight>::Add(this);
}
void DirectionalLight::OnDisable() {
    ComponentRegistry<DirectionalLight>::Remove(this);
}

DirectionalLight* DirectionalLight::main() {
    // The list covers the whole world in order of enabling, so lights of other scenes are passed
    // over here.
    for (DirectionalLight* light : ComponentRegistry<DirectionalLight>::All())
        if (light->gameObject()->scene() == Scene::Active() && light->isActiveAndEnabled())
            return light;
    return nullptr;
}

glm::vec3 DirectionalLight::direction() const {
    return glm::normalize(transform()->forward());
}

}  // namespace engine
