/*
 * Casts rays into a small physics world and checks which collider is reported, how far away it is
 * and on which face. The fixture sets up two boxes in line and a ground plane; a table of cases
 * varies reach and layer mask, and the remaining tests change the scene between casts. Many of
 * them cast without stepping the runtime after a change, because a cast must see moves, layers,
 * scales and destroyed objects at once.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/time/runtime.h"
#include "physics_test_util.h"

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::PhysicsWorld;
using engine::Ray;
using engine::Runtime;
using physics_test::Kind;
using physics_test::MakeBox;

// Separate layers let a mask pick out one box; layer 3 is used below as one that neither box
// starts on.
constexpr int kBlocks = 8;
constexpr int kChest = 9;

// Two blocks on the z axis in front of a ray from the origin looking down +z, and the ground.
class RaycastTest : public ::testing::Test {
  protected:
    // The runtime member is declared before world, so it is already running when the physics world
    // is fetched here.
    RaycastTest() : world(*PhysicsWorld::Get()) {
        world.SetGround(-5.0f);
        // The front faces lie at z = 5 - 0.5 = 4.5 and z = 10 - 1 = 9, the distances the cases
        // expect.
        nearBox = MakeBox("near", {0, 0, 5}, Kind::Kinematic, {1, 1, 1}, nullptr, kBlocks);
        farBox = MakeBox("far", {0, 0, 10}, Kind::Static, {2, 2, 2}, nullptr, kChest);
    }
    engine::Collider* ColliderOf(GameObject* go) { return go->GetComponent<engine::Collider>(); }

    Runtime runtime;
    PhysicsWorld& world;
    GameObject* nearBox;
    GameObject* farBox;
    // Were distance counted in multiples of this direction, the near box would come out at 2.25
    // instead of 4.5.
    const Ray forward{{0, 0, 0}, {0, 0, 2}};  // not normalised on purpose
};

struct CastCase {
    const char* label;
    float maxDistance;
    uint32_t mask;
    const char* expected;  // object name, or null for no hit
    float distance;
};

// GoogleTest finds this by argument type and prints the label when a case fails.
void PrintTo(const CastCase& c, std::ostream* os) {
    *os << c.label;
}

// RaycastTest already derives from Test, so only the parameter interface is added.
class RaycastTableTest : public RaycastTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(RaycastTableTest, NearestHitWithinReachOnTheMask) {
    const CastCase& c = GetParam();
    auto hit = world.Raycast(forward, c.maxDistance, c.mask);
    if (!c.expected) {
        // The message is evaluated only when the check fails, that is when there is a hit, so an
        // empty result is never dereferenced.
        EXPECT_FALSE(hit) << hit->collider->gameObject()->name();
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject()->name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray starts at the origin and runs along +z, so the hit point's z equals the distance.
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

// Reaches of 4.4 and 4.6 bracket the near face at 4.5. An infinite reach must work, and a mask of
// 0 matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTableTest,
    ::testing::Values(CastCase{"nearest", 200, engine::kAllLayers, "near", 4.5f},
                      CastCase{"maskSkipsNear", 200, LayerMask(kChest), "far", 9.0f},
                      CastCase{"bothLayers", 200, LayerMask(kBlocks) | LayerMask(kChest), "near",
                               4.5f},
                      CastCase{"otherLayer", 200, LayerMask(3), nullptr, 0},
                      CastCase{"shortOfNear", 4.4f, engine::kAllLayers, nullptr, 0},
                      CastCase{"justReachesNear", 4.6f, engine::kAllLayers, "near", 4.5f},
                      CastCase{"unbounded", INFINITY, LayerMask(kChest), "far", 9.0f},
                      CastCase{"emptyMask", 200, 0, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RaycastTest, SeesAKinematicBoxWhereItWasMovedThisFrame) {
    runtime.Step();
    // Moved up to y = 2.5 to 3.5, the near box leaves the forward ray, which then reaches the far
    // one.
    nearBox->transform()->SetPosition({0, 3, 5});  // no physics step since
    auto hit = world.Raycast(forward, 200.0f, engine::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ColliderOf(farBox));

    auto moved = world.Raycast({{0, 3, 0}, {0, 0, 1}}, 200.0f, engine::kAllLayers);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->collider, ColliderOf(nearBox));
}

TEST_F(RaycastTest, DestroyedColliderIsIgnoredAtOnceWhileItsBodyLives) {
    runtime.Step();
    // Only the collider goes; the object and its body stay. The cast is made before and after a
    // frame, so the result must not depend on when the removal is completed.
    engine::Destroy(ColliderOf(nearBox));
    auto hit = world.Raycast(forward, 200.0f, engine::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject(), farBox);
    runtime.Step();
    hit = world.Raycast(forward, 200.0f, engine::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject(), farBox);
}

TEST_F(RaycastTest, LayerIsReadAtCastTime) {
    // The mask below still names the box's old layer, so a layer remembered from creation would
    // give the wrong hit.
    nearBox->SetLayer(3);
    auto hit = world.Raycast(forward, 200.0f, LayerMask(kBlocks) | LayerMask(kChest));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject(), farBox);
}

TEST_F(RaycastTest, CompoundBodyReportsTheColliderThatWasHit) {
    GameObject* chest = engine::CreateGameObject("chest");
    chest->transform()->SetPosition({20, 0, 0});
    // The boxes are centred at x = 19 and x = 21, each 1 wide, which leaves 19.5 to 20.5 open for
    // the ray at x = 20.
    auto* left = chest->AddComponent<engine::BoxCollider>(glm::vec3(1), glm::vec3(-1, 0, 0));
    auto* right = chest->AddComponent<engine::BoxCollider>(glm::vec3(1), glm::vec3(1, 0, 0));
    chest->AddComponent<engine::RigidBody>();
    auto l = world.Raycast({{19, 0, -10}, {0, 0, 1}}, 100.0f, engine::kAllLayers);
    auto r = world.Raycast({{21, 0, -10}, {0, 0, 1}}, 100.0f, engine::kAllLayers);
    auto gap = world.Raycast({{20, 0, -10}, {0, 0, 1}}, 100.0f, engine::kAllLayers);
    ASSERT_TRUE(l && r);
    EXPECT_EQ(l->collider, left);
    EXPECT_EQ(r->collider, right);
    EXPECT_FALSE(gap);
}

TEST_F(RaycastTest, BoxesTakeTheirObjectsScaleAlsoWhenItChanges) {
    GameObject* parent = engine::CreateGameObject("scaled");
    parent->transform()->SetPosition({0, 20, 0});
    parent->transform()->SetLocalScale({3, 1, 1});
    GameObject* block =
        MakeBox("block", {0, 20, 0}, Kind::Kinematic, {1, 1, 1}, parent->transform(), kBlocks);
    auto hit = world.Raycast({{-10, 20, 0}, {1, 0, 0}}, 100.0f, engine::kAllLayers);
    ASSERT_TRUE(hit);
    // The parent's scale makes the box 3 wide, so its face is at x = -1.5, 8.5 from the ray's
    // start.
    EXPECT_NEAR(hit->distance, 8.5f, 1e-3f);
    block->transform()->SetLocalScale({2, 1, 1});
    hit = world.Raycast({{-10, 20, 0}, {1, 0, 0}}, 100.0f, engine::kAllLayers);
    ASSERT_TRUE(hit);
    // Now 3 × 2 = 6 wide, with the face at x = -3: the distance shrinks to 7 without a frame in
    // between.
    EXPECT_NEAR(hit->distance, 7.0f, 1e-3f);
}

TEST_F(RaycastTest, RaysThatCannotHitFindNothing) {
    // In turn: no direction, a NaN direction, pointing away from both boxes, and straight down at
    // the ground.
    EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, 0}}, 200.0f, engine::kAllLayers));
    EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, NAN}}, 200.0f, engine::kAllLayers));
    EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, -1}}, 200.0f, engine::kAllLayers));
    EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, -1, 0}}, 200.0f, engine::kAllLayers))
        << "the ground has no collider to report";
    EXPECT_FALSE(world.Raycast(forward, 0.0f, engine::kAllLayers));
}

TEST_F(RaycastTest, DestroyedObjectLeavesTheWorld) {
    engine::Destroy(nearBox);
    engine::Destroy(farBox);
    // Both boxes are out of reach of casts at once; the count of bodies is checked only after a
    // frame. It must be 0 although the ground is still set.
    EXPECT_FALSE(world.Raycast(forward, 200.0f, engine::kAllLayers));
    runtime.Step();
    EXPECT_EQ(world.bodyCount(), 0u);
}

}  // namespace
