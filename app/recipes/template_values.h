// Helpers shared by the template recipes: reading a template's designer values from
// <assets>/Resources/Templates/<name>.json, and the parts that several recipes build (landing
// dust, a mesh child). Each recipe keeps its values with their defaults in one struct whose
// field list reads them; a key the list does not have is refused.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/platform/records/json_asset.h"
#include "engine/platform/records/json_record.h"
#include "engine/render/material.h"
#include "game/core/design_limits.h"

namespace engine {
class GameObject;
class Mesh;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace app {

// The file <assets>/Resources/Templates/<name>.json; throws engine::AssetError.
engine::JsonAsset LoadTemplateValues(const char* name);

// A template's values T read through T::fields from Templates/<name>.json.
template <class T>
T ReadTemplateValues(const char* name) {
    return engine::ReadRecord<T>(LoadTemplateValues(name));
}

// Landing dust: one burst from the bottom face, drifting out and fading. Ranges are [min, max].
struct DustValues {
    int burst = 12;
    glm::vec2 lifetime{0.4f, 0.6f}, speed{0.6f, 1.2f}, size{0.12f, 0.25f};
    glm::vec4 color{1.0f};

    static constexpr auto fields = std::tuple{
        engine::Field{"burst", &DustValues::burst, engine::Int{0, game::limits::kMaxDustBurst},
                      "particles of one burst"},
        engine::Field{"lifetime", &DustValues::lifetime, "seconds a particle lives, [min, max]"},
        engine::Field{"speed", &DustValues::speed, "world units per second, [min, max]"},
        engine::Field{"size", &DustValues::size, "world units of a particle, [min, max]"},
        engine::Field{"color", &DustValues::color, "particle colour"},
    };
};

engine::ParticleSystem* AddDust(engine::GameObject& parent, const DustValues& d, glm::vec3 at,
                                float radius);
engine::GameObject* AddMesh(engine::Transform* parent, const char* name,
                            std::shared_ptr<const engine::Mesh> mesh, engine::Material material,
                            glm::vec3 at);

}  // namespace app
