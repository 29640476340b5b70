// RaycastHit: what PhysicsWorld::Raycast found. The collider pointer is valid for the length
// of the call that made the cast (keep a Ref<Collider> to store it).
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;  // never null in a returned hit
    glm::vec3 point{0.0f};         // world space
    glm::vec3 normal{0.0f};        // world space, unit length, facing the ray's origin
    float distance = 0.0f;         // world units from the ray's origin
};

}  // namespace engine
