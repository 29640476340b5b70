// A tap as the game makes it: a block's position projected to the screen, turned back into a
// ray by the camera, cast against the block layer.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/time/runtime.h"
#include "physics_test_util.h"

namespace {

using physics_test::Kind;
using physics_test::MakeBox;

TEST(CameraTapTest, TapOnAProjectedBlockHitsThatBlockWhereItIsNow) {
    engine::Runtime runtime;
    const glm::vec2 screen(720, 1280);
    engine::GameObject* eye = engine::CreateGameObject("Camera");
    eye->transform()->SetPosition({0, 4, -12});
    auto* camera = eye->AddComponent<engine::Camera>();
    constexpr int kBlocks = 8;
    engine::GameObject* left =
        MakeBox("left", {-1, 3, 0}, Kind::Kinematic, {1, 1, 3}, nullptr, kBlocks);
    engine::GameObject* right =
        MakeBox("right", {1, 3, 0}, Kind::Kinematic, {1, 1, 3}, nullptr, kBlocks);
    runtime.Step();

    auto tap = [&](engine::GameObject* target) -> engine::GameObject* {
        glm::vec3 point = camera->WorldToScreenPoint(target->transform()->position(), screen);
        auto hit = engine::PhysicsWorld::Get()->Raycast(camera->ScreenPointToRay(point, screen),
                                                        200.0f, engine::LayerMask(kBlocks));
        return hit ? hit->collider->gameObject() : nullptr;
    };
    EXPECT_EQ(tap(left), left);
    EXPECT_EQ(tap(right), right);
    right->transform()->SetPosition({1, 1, 0});  // a drop tween's frame, before physics ran
    EXPECT_EQ(tap(right), right);
}

}  // namespace
