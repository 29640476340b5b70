/*
 * Runs rigid bodies through whole frames of a Runtime and checks the positions, velocities and
 * sleep states that come out. Tests place boxes over a ground at height 0, change a transform or a
 * body between steps, then step the runtime and read the transform back. The Runtime is made
 * before the physics world is fetched in each test. Positions are box centres, so a unit box at
 * rest on the ground reads y = 0.5. The tower tests share one routine that builds a stack, breaks
 * it and lets it fall, once to see it settle and twice to compare runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/physics/physics_world.h"
#include "engine/platform/system/log.h"
#include "engine/time/runtime.h"
#include "physics_test_util.h"

namespace {

using engine::GameObject;
using engine::PhysicsWorld;
using engine::RigidBody;
using engine::Runtime;
using physics_test::Kind;
using physics_test::MakeBox;

class RigidBodyTest : public ::testing::Test {
  protected:
    RigidBodyTest() : world(*PhysicsWorld::Get()) { world.SetGround(0.0f); }
    // Must stay declared before world: members are initialised in declaration order, so the
    // Runtime exists by the time PhysicsWorld::Get() is dereferenced.
    Runtime runtime;
    PhysicsWorld& world;
};

struct DropCase {
    const char* label;
    glm::vec3 size;
    glm::vec3 parentPosition;  // the box hangs under a parent placed here
    float parentYaw;           // degrees
};

void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.label;
}

// Takes the fixture's runtime and ground and adds the case as a parameter.
class DropTest : public RigidBodyTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, DroppedBoxLandsAndRestsOnTheGround) {
    const DropCase& c = GetParam();
    GameObject* parent = engine::CreateGameObject("parent");
    parent->transform()->SetPosition(c.parentPosition);
    parent->transform()->SetEulerAngles({0, c.parentYaw, 0});
    // The checks expect x = 2 and z = -1 in every case, even under the parent that is moved and
    // turned, so this position is in world space.
    GameObject* box = MakeBox("box", {2, 5, -1}, Kind::Dynamic, c.size, parent->transform());
    auto* body = box->GetComponent<RigidBody>();

    runtime.Advance(0.5f);
    // Free fall covers 0.5 * 9.81 * 0.5² = 1.23 units in this time and reaches about 4.9 units a
    // second, so both bounds leave some slack.
    EXPECT_LT(box->transform()->position().y, 5.0f - 0.9f) << "half a second of free fall";
    EXPECT_LT(body->velocity().y, -3.0f);

    runtime.Advance(5.0f);
    glm::vec3 p = box->transform()->position();
    // The centre rests half a height above the ground: 0.25 for the slab and 1 for the box of
    // height 2.
    EXPECT_NEAR(p.y, c.size.y * 0.5f, 0.02f);
    EXPECT_NEAR(p.x, 2.0f, 0.01f) << "a flat landing does not slide";
    EXPECT_NEAR(p.z, -1.0f, 0.01f);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DropTest,
                         ::testing::Values(DropCase{"cube", {1, 1, 1}, {0, 0, 0}, 0},
                                           DropCase{"slab", {3, 0.5f, 1}, {0, 0, 0}, 0},
                                           DropCase{"underMovedParent", {1, 2, 1}, {7, 3, 4}, 90}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RigidBodyTest, KinematicBodyIgnoresGravityAndFollowsItsTransformAndParent) {
    GameObject* parent = engine::CreateGameObject("floor");
    GameObject* box = MakeBox("block", {0, 3, 0}, Kind::Kinematic, {1, 1, 1}, parent->transform());
    runtime.Advance(1.0f);
    // Exact equality is meant: the simulation may not move a kinematic body even by a rounding
    // error.
    EXPECT_EQ(box->transform()->position(), glm::vec3(0, 3, 0));

    parent->transform()->SetPosition({4, 0, 0});
    runtime.Advance(1.0f);
    EXPECT_EQ(box->transform()->position(), glm::vec3(4, 3, 0));
    // The transform alone would not show that the body followed its parent. A ray straight down at
    // the new x finds the top face at 3 + 0.5 = 3.5.
    auto hit = world.Raycast({{4, 10, 0}, {0, -1, 0}}, 100.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
}

TEST_F(RigidBodyTest, KinematicBodyMovingIntoADynamicOnePushesIt) {
    GameObject* pusher = MakeBox("pusher", {-2, 0.5f, 0}, Kind::Kinematic);
    GameObject* box = MakeBox("box", {0, 0.5f, 0}, Kind::Dynamic);
    runtime.Advance(0.5f);
    for (int frame = 0; frame < 60; ++frame) {
        // Small moves of 0.05 a frame carry the pusher from -2 to -2 + 59 * 0.05 = 0.95, through
        // the place where the box stood.
        pusher->transform()->SetPosition({-2.0f + frame * 0.05f, 0.5f, 0});
        runtime.Step();
    }
    EXPECT_GT(box->transform()->position().x, 0.8f);
}

TEST_F(RigidBodyTest, SwitchToDynamicStartsFromTheTransformOfThatMomentAndWakes) {
    GameObject* box = MakeBox("block", {0, 3, 0}, Kind::Kinematic);
    auto* body = box->GetComponent<RigidBody>();
    runtime.Advance(3.0f);  // long enough for any body to have fallen asleep
    box->transform()->SetPosition({1, 4, 0});
    // No step runs between the move and the switch, so the body has to pick up the new transform
    // here and not the one from the last step.
    body->SetKinematic(false);
    EXPECT_FALSE(body->IsSleeping());
    runtime.Step();
    glm::vec3 p = box->transform()->position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_LT(p.y, 4.0f);
    // A single step of gravity moves the box by 9.81 / 60 / 60 = 0.0027, so y is about 3.9973. A
    // larger drop would mean velocity or time left over from before the switch.
    EXPECT_GT(p.y, 3.99f);
    runtime.Advance(3.0f);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);

    body->SetKinematic(true);
    box->transform()->SetPosition({1, 6, 0});
    runtime.Advance(1.0f);
    EXPECT_EQ(box->transform()->position(), glm::vec3(1, 6, 0));
}

TEST_F(RigidBodyTest, DynamicBodyMovedFromOutsideIsTeleportedKeepingItsVelocity) {
    GameObject* box = MakeBox("box", {0, 20, 0}, Kind::Dynamic);
    auto* body = box->GetComponent<RigidBody>();
    runtime.Advance(0.5f);
    float vy = body->velocity().y;
    box->transform()->SetPosition({5, 30, 0});
    runtime.Step();
    EXPECT_NEAR(box->transform()->position().x, 5.0f, 1e-4f);
    // Gravity changes the velocity first and the new velocity then moves the box, all within one
    // step of 1/60 s. With vy near -4.9 the box ends about 0.084 below 30; a velocity reset by the
    // move would leave it almost at 30.
    EXPECT_NEAR(box->transform()->position().y, 30.0f + (vy - 9.81f / 60) / 60, 1e-3f);
}

TEST_F(RigidBodyTest, ForcesAndImpulsesChangeVelocityByMass) {
    // Without gravity the velocities below come from the applied forces alone.
    world.SetGravity({0, 0, 0});
    GameObject* box = MakeBox("box", {0, 5, 0}, Kind::Dynamic);
    auto* body = box->GetComponent<RigidBody>();
    body->SetMass(2.0f);
    body->AddForce({4, 0, 0}, engine::ForceMode::Impulse);
    // An impulse is divided by mass, 4 / 2 = 2, and shows at once without a step. The velocity
    // change below ignores mass and gives the full 3.
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f);
    body->AddForce({0, 0, 3}, engine::ForceMode::VelocityChange);
    EXPECT_NEAR(body->velocity().z, 3.0f, 1e-5f);
    body->AddForce({120, 0, 0}, engine::ForceMode::Force);  // one step: 120 N * (1/60 s) / 2 kg
    runtime.Step();
    // The 2 from the impulse plus the 1 that the force adds in its step.
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-4f);
    runtime.Step();
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-4f) << "a force lasts one step";
}

TEST_F(RigidBodyTest, DestroyedColliderLeavesABodyThatFallsThroughEverything) {
    GameObject* box = MakeBox("box", {0, 0.5f, 0}, Kind::Dynamic);
    runtime.Advance(0.5f);
    engine::Destroy(box->GetComponent<engine::BoxCollider>());
    runtime.Advance(1.0f);
    // With no shape left the ground cannot hold the box, and a second of free fall takes it about
    // 4.9 units down. The body itself still counts in the world until its object is destroyed.
    EXPECT_LT(box->transform()->position().y, -2.0f);
    EXPECT_EQ(world.bodyCount(), 1u);
    engine::Destroy(box);
    // The count is read after a step has followed the destroy call.
    runtime.Step();
    EXPECT_EQ(world.bodyCount(), 0u);
}

TEST_F(RigidBodyTest, DeactivatedObjectLeavesTheWorldAndReturnsWhereItsTransformIs) {
    GameObject* box = MakeBox("box", {0, 5, 0}, Kind::Dynamic);
    runtime.Advance(0.5f);
    box->SetActive(false);
    // The body leaves at once, with no step in between.
    EXPECT_EQ(world.bodyCount(), 0u);
    float y = box->transform()->position().y;
    runtime.Advance(0.5f);
    EXPECT_EQ(box->transform()->position().y, y);

    box->transform()->SetPosition({3, 2, 0});
    box->SetActive(true);
    // The speed gained before deactivation is not carried over; the box starts again at rest from
    // its new place.
    EXPECT_NEAR(glm::length(box->GetComponent<RigidBody>()->velocity()), 0.0f, 1e-6f);
    runtime.Advance(2.0f);
    glm::vec3 p = box->transform()->position();
    EXPECT_NEAR(p.x, 3.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
}

TEST_F(RigidBodyTest, SecondRigidBodyIsRefusedAndLeavesTheFirstAlone) {
    // The capture has to exist before the second body is added, or the message would be missed.
    engine::ScopedLogCapture log;
    GameObject* box = MakeBox("box", {0, 5, 0}, Kind::Dynamic);
    auto* extra = box->AddComponent<RigidBody>();
    EXPECT_TRUE(log.Contains("second RigidBody"));
    // Destroying the refused component must not take the first one's body out of the world, so the
    // box has to go on falling as usual.
    engine::Destroy(extra);
    runtime.Advance(0.5f);
    EXPECT_LT(box->transform()->position().y, 4.0f);
    EXPECT_LT(box->GetComponent<RigidBody>()->velocity().y, -3.0f);
}

TEST_F(RigidBodyTest, DisabledBodyLeavesItsCollidersAsStaticShapes) {
    GameObject* box = MakeBox("box", {0, 5, 0}, Kind::Dynamic);
    runtime.Advance(0.2f);
    box->GetComponent<RigidBody>()->SetEnabled(false);
    glm::vec3 p = box->transform()->position();
    runtime.Advance(0.5f);
    // The box was in mid fall when its body was disabled, and it now has to hang where it was.
    EXPECT_EQ(box->transform()->position(), p);
    GameObject* falling = MakeBox("falling", {0, 8, 0}, Kind::Dynamic);
    runtime.Advance(2.0f);
    EXPECT_NEAR(falling->transform()->position().y, p.y + 1.0f, 0.02f) << "lands on the box";
}

// A tower of 7 floors of three 3x1x1 blocks, crossing like the game's: even floors along x,
// odd floors along z, slots at -1, 0, +1 across the floor.
struct Tower {
    GameObject* root = nullptr;
    // Indexed by floor, then by slot in the order -1, 0, +1, so floors[2][0] is an edge block.
    std::vector<std::vector<GameObject*>> floors;
};

Tower BuildTower() {
    Tower t;
    t.root = engine::CreateGameObject("Tower");
    for (int f = 0; f < 7; ++f) {
        GameObject* floor =
            engine::CreateGameObject("Floor_" + std::to_string(f), t.root->transform());
        // Floors are one unit high, so floor f is centred at f + 0.5 and the lowest one stands on
        // the ground.
        floor->transform()->SetLocalPosition({0, 0.5f + f, 0});
        floor->transform()->SetLocalEulerAngles({0, f % 2 ? 90.0f : 0.0f, 0});
        t.floors.emplace_back();
        for (int slot = -1; slot <= 1; ++slot) {
            GameObject* block = engine::CreateGameObject("Block", floor->transform());
            // Slots are spaced along the floor's local z; the yaw of odd floors turns that into
            // world x, and the long side of the blocks with it.
            block->transform()->SetLocalPosition({0, 0, static_cast<float>(slot)});
            block->AddComponent<engine::BoxCollider>(glm::vec3(3, 1, 1));
            engine::RigidBodyDef def;
            // Kinematic blocks hold the tower still until each is switched to dynamic.
            def.isKinematic = true;
            block->AddComponent<RigidBody>(def);
            t.floors.back().push_back(block);
        }
    }
    return t;
}

// Pulls two blocks out of floor 2, leaving an edge block under the upper five floors, then
// hands every block to physics. Returns the blocks' world positions after `seconds`.
std::vector<glm::vec3> CollapseTower(Runtime& runtime, float seconds, bool* droppedEarly,
                                     bool* allAsleep) {
    PhysicsWorld::Get()->SetGround(0.0f);
    Tower tower = BuildTower();
    runtime.Advance(0.5f);
    engine::Destroy(tower.floors[2][1]);
    engine::Destroy(tower.floors[2][2]);
    // The destroyed blocks must leave the list before the loop below, which uses every pointer in
    // it. The block in slot -1 stays, so the upper floors are held up at one side.
    tower.floors[2].resize(1);
    std::vector<std::pair<GameObject*, float>> blocks;
    for (auto& floor : tower.floors)
        for (GameObject* block : floor) {
            block->GetComponent<RigidBody>()->SetKinematic(false);
            // The height at release is kept with the block so that a later drop can be measured
            // against it.
            blocks.emplace_back(block, block->transform()->position().y);
        }
    auto dropped = [&] {
        // One unit is the height of a floor, so small settling does not count as a fall.
        for (auto& [block, startY] : blocks)
            if (block->transform()->position().y < startY - 1.0f) return true;
        return false;
    };
    runtime.Advance(2.0f);
    if (droppedEarly) *droppedEarly = dropped();
    // The first two seconds have already run, so the total asked for must not be less than 2. A
    // total of 3 leaves one more second.
    runtime.Advance(seconds - 2.0f);
    std::vector<glm::vec3> positions;
    bool asleep = true;
    for (auto& [block, startY] : blocks) {
        // Positions follow the order of release, floor by floor and slot by slot, so two runs can
        // be compared entry by entry.
        positions.push_back(block->transform()->position());
        asleep = asleep && block->GetComponent<RigidBody>()->IsSleeping();
    }
    if (allAsleep) *allAsleep = asleep;
    return positions;
}

TEST(TowerCollapseTest, UnsupportedTowerTumblesAndEveryBlockComesToRest) {
    Runtime runtime;
    bool dropped = false, asleep = false;
    std::vector<glm::vec3> positions = CollapseTower(runtime, 10.0f, &dropped, &asleep);
    EXPECT_TRUE(dropped) << "within two seconds some block fell by more than a floor";
    EXPECT_TRUE(asleep);
    // Seven floors of three blocks less the two pulled out: 21 - 2 = 19.
    ASSERT_EQ(positions.size(), 19u);
    for (const glm::vec3& p : positions) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_GT(p.y, 0.0f) << "nothing sinks through the ground";
        // The top floor starts centred at 6.5, so no block may be thrown above the tower.
        EXPECT_LT(p.y, 7.0f);
    }
}

TEST(TowerCollapseTest, CollapseIsTheSameEveryRun) {
    std::vector<glm::vec3> first, second;
    {
        // The inner scopes end the first Runtime before the second is made, so each run starts
        // afresh.
        Runtime runtime;
        first = CollapseTower(runtime, 3.0f, nullptr, nullptr);
    }
    {
        Runtime runtime;
        second = CollapseTower(runtime, 3.0f, nullptr, nullptr);
    }
    // The comparison has no tolerance: the slightest difference in any coordinate fails it.
    EXPECT_EQ(first, second);
}

// Substeps: a box that falls fast sinks into the ground only as deep as it moves in one of
// them, a force still lasts the whole frame's step, and a count that is no power of two goes
// down to one.
TEST_F(RigidBodyTest, SubstepsKeepAFastBoxOutOfTheGroundAndAForceLastsTheStep) {
    auto deepest = [this](int substeps) {
        world.SetSubsteps(substeps);
        GameObject* box = MakeBox("fast", {0, 40, 0}, Kind::Dynamic);
        float deepest = 0.0f;
        for (int frame = 0; frame < 240; ++frame) {
            runtime.Step();
            // The bottom of a unit box is at y - 0.5, so 0.5 - y is its depth below the ground,
            // and it is negative while the box is above it.
            deepest = std::max(deepest, 0.5f - box->transform()->position().y);
        }
        engine::Destroy(box);
        // This step after the destroy call clears the box away before the next measurement drops
        // another at the same place.
        runtime.Step();
        return deepest;
    };
    // The box falls 39.5 units and lands within the 240 frames. At about 28 units a second it
    // moves 0.46 in a whole step but 0.12 in a quarter of one.
    const float whole = deepest(1), quarter = deepest(4);
    EXPECT_GT(whole, 0.05f) << "at 28 units a second a whole step sinks it in";
    EXPECT_LT(quarter, 0.5f * whole) << quarter << " of " << whole;

    world.SetGravity({0, 0, 0});
    GameObject* box = MakeBox("pushed", {0, 5, 0}, Kind::Dynamic);
    auto* body = box->GetComponent<RigidBody>();
    body->SetMass(2.0f);
    body->AddForce({120, 0, 0}, engine::ForceMode::Force);  // 120 N * (1/60 s) / 2 kg
    runtime.Step();
    // Four substeps are still set from the measurement above. A force that acted in the first of
    // them alone would give 0.25 here.
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4f);

    // Besides 3 going down to 2, the pairs cover both limits: 0 is raised to 1 and 100 is held at
    // 16.
    for (auto [asked, got] : {std::pair{0, 1}, {3, 2}, {8, 8}, {100, 16}}) {
        world.SetSubsteps(asked);
        EXPECT_EQ(world.substeps(), got) << asked;
    }
}

}  // namespace
