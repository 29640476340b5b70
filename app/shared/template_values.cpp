/*
 * Reads designer values from the template files and builds the parts that recipes share. The
 * readers start from defaults and replace what the file gives, while AddDust and AddMesh create a
 * child object under the given parent, place it in local space and attach its component.
 */
#include "app/shared/template_values.h"

#include <string>

#include "engine/platform/json_record.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/configuration.h"
#include "game/core/design_limits.h"

namespace app {

engine::JsonAsset LoadTemplateValues(const char* name) {
    return engine::JsonAsset::Load(game::Configuration::AssetsRoot() / "Resources/Templates" /
                                   (std::string(name) + ".json"));
}

// An absent key gives the fallback, but a key that is present must hold exactly two numbers: [0.4]
// or [0.4, "x"] fails with the key's name.
Range ReadRange(const engine::JsonAsset& a, const char* key, Range fallback) {
    if (!a.Has(key)) return fallback;
    const auto& v = a.json().at(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        a.Fail(key, "expected [min, max]");
    return {v[0].get<float>(), v[1].get<float>()};
}

// Starts from the struct's defaults, and passes each range's default as the fallback for its key.
DustValues DustValues::Read(const engine::JsonAsset& a) {
    DustValues d;
    // The limits keep a file from asking for a negative burst or one above kMaxDustBurst.
    engine::ReadField(a, "burst", d.burst, engine::Int{0, game::limits::kMaxDustBurst});
    d.lifetime = ReadRange(a, "lifetime", d.lifetime);
    d.speed = ReadRange(a, "speed", d.speed);
    d.size = ReadRange(a, "size", d.size);
    a.Read("color", d.color);
    return d;
}

engine::ParticleSystem* AddDust(engine::GameObject& parent, const DustValues& d, glm::vec3 at,
                                float radius) {
    engine::GameObject* go = engine::CreateGameObject("Dust", parent.transform());
    go->transform()->SetLocalPosition(at);
    auto* dust = go->AddComponent<engine::ParticleSystem>();
    // The dust does not start by itself; whoever holds the returned pointer has to play it.
    dust->playOnAwake = false;
    dust->duration = 0.1f;
    // A single burst at time 0, so all the particles leave together.
    dust->bursts = {{0.0f, d.burst}};
    dust->startLifetime = {d.lifetime.min, d.lifetime.max};
    dust->startSpeed = {d.speed.min, d.speed.max};
    dust->startSize = {d.size.min, d.size.max};
    dust->startColor = d.color;
    dust->shapeRadius = radius;
    dust->coneAngle = 85.0f;
    dust->gravityModifier = 0.05f;
    // White throughout with alpha going from 1 to 0, so the dust fades without a change of tint.
    dust->colorOverLifetime = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
    // Grows as it fades: a particle with start size 0.2 goes from 0.12 to 0.28.
    dust->sizeOverLifetime = {{0.0f, 0.6f}, {1.0f, 1.4f}};
    return dust;
}

engine::GameObject* AddMesh(engine::Transform* parent, const char* name,
                            std::shared_ptr<const engine::Mesh> mesh, engine::Material material,
                            glm::vec3 at) {
    engine::GameObject* go = engine::CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    // Both are taken by value and moved on, so the renderer gets them without another copy.
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

}  // namespace app
