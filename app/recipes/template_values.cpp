/*
 * Locates the templates' JSON files and builds the child objects that recipes share. AddDust and
 * AddMesh both create a named child, place it relative to its parent and add one component.
 */
#include "app/recipes/template_values.h"

#include <string>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/configuration.h"

namespace app {

engine::JsonAsset LoadTemplateValues(const char* name) {
    return engine::JsonAsset::Load(game::Configuration::AssetsRoot() / "Resources/Templates" /
                                   (std::string(name) + ".json"));
}

engine::ParticleSystem* AddDust(engine::GameObject& parent, const DustValues& d, glm::vec3 at,
                                float radius) {
    engine::GameObject* go = engine::CreateGameObject("Dust", parent.transform());
    go->transform()->SetLocalPosition(at);
    auto* dust = go->AddComponent<engine::ParticleSystem>();
    // Silent until played through the returned pointer, which the block and the chest keep as
    // fallVFX.
    dust->playOnAwake = false;
    dust->duration = 0.1f;
    dust->bursts = {{0.0f, d.burst}};
    dust->startLifetime = {d.lifetime.x, d.lifetime.y};
    dust->startSpeed = {d.speed.x, d.speed.y};
    dust->startSize = {d.size.x, d.size.y};
    dust->startColor = d.color;
    dust->shapeRadius = radius;
    // A very wide cone, so the dust spreads out along the floor and hardly rises.
    dust->coneAngle = 85.0f;
    dust->gravityModifier = 0.05f;
    // The colour stays white and only alpha falls to zero, so the dust fades without changing its
    // tint.
    dust->colorOverLifetime = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
    dust->sizeOverLifetime = {{0.0f, 0.6f}, {1.0f, 1.4f}};
    return dust;
}

// Returns the child so that a caller can reach its transform or renderer, as the block's recipe
// does.
engine::GameObject* AddMesh(engine::Transform* parent, const char* name,
                            std::shared_ptr<const engine::Mesh> mesh, engine::Material material,
                            glm::vec3 at) {
    engine::GameObject* go = engine::CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

}  // namespace app
