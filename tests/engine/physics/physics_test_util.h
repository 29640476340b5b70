// Small builders shared by the physics tests: boxes on objects, with or without bodies.
#pragma once

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"

namespace physics_test {

// Static means no RigidBody at all, only the collider.
enum class Kind { Static, Kinematic, Dynamic };

// The position is in world space even under a parent, while the size is multiplied by the parent's
// scale. Layer and position are set before the components are added, and the collider goes on
// before the body. The scene's object is returned, not owned by the caller.
inline engine::GameObject* MakeBox(const std::string& name, const glm::vec3& position,
                                   Kind kind = Kind::Dynamic,
                                   const glm::vec3& size = glm::vec3(1.0f),
                                   engine::Transform* parent = nullptr, int layer = 0) {
    engine::GameObject* go = engine::CreateGameObject(name, parent);
    go->SetLayer(layer);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::BoxCollider>(size);
    if (kind != Kind::Static) {
        engine::RigidBodyDef def;
        def.isKinematic = kind == Kind::Kinematic;
        go->AddComponent<engine::RigidBody>(def);
    }
    return go;
}

}  // namespace physics_test
