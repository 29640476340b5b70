// Helpers shared by the template recipes: reading a template's designer values from
// <assets>/Resources/Templates/<name>.json, and the parts that several recipes build (landing
// dust, a mesh child). Each recipe keeps its values with their defaults in one struct.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/platform/json_asset.h"
#include "engine/render/material.h"

namespace engine {
class GameObject;
class Mesh;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace app {

// The file <assets>/Resources/Templates/<name>.json; throws engine::AssetError.
engine::JsonAsset LoadTemplateValues(const char* name);

struct Range {
    float min = 0, max = 0;
};
// [min, max] at `key`, or `fallback` when absent.
Range ReadRange(const engine::JsonAsset& a, const char* key, Range fallback);

// Landing dust: one burst from the bottom face, drifting out and fading.
struct DustValues {
    int burst = 12;
    Range lifetime{0.4f, 0.6f}, speed{0.6f, 1.2f}, size{0.12f, 0.25f};
    glm::vec4 color{1.0f};

    static DustValues Read(const engine::JsonAsset& a);
};

engine::ParticleSystem* AddDust(engine::GameObject& parent, const DustValues& d, glm::vec3 at,
                                float radius);
engine::GameObject* AddMesh(engine::Transform* parent, const char* name,
                            std::shared_ptr<const engine::Mesh> mesh, engine::Material material,
                            glm::vec3 at);

}  // namespace app
