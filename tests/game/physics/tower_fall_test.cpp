// The fall check and the collapse that follows it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigid_body.h"
#include "engine/scene/game_object.h"
#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/level/tower_world.h"
#include "game/physics/treasure.h"

namespace {

using game::Block;
using game::Bus;
using game::Message;

// Checks the verdict on a tower's stability and the physics that a fall sets loose. The tests take
// blocks out and call the check directly, with no gravity component in the scene, so nothing drops
// to fill a gap first. The listener stores each verdict it hears on the bus, and the tests compare
// the whole list, which proves both the answer and that it came exactly once.
class FallCounter : public engine::Component {
  public:
    std::vector<bool> outcomes;

  protected:
    void OnEnable() override {
        Bus<Message::OnTowerFall>::AddListener(game::MakeCallback(this, &FallCounter::On));
    }
    // Must name the same callback as OnEnable, since the fixture requires an empty bus at
    // teardown.
    void OnDisable() override {
        Bus<Message::OnTowerFall>::RemoveListener(game::MakeCallback(this, &FallCounter::On));
    }

  private:
    void On(bool fell) { outcomes.push_back(fell); }
};

class TowerFallTest : public test_support::TowerWorld {
  protected:
    void SetUp() override {
        // The base comes first: it sets up the world in which the listener object is then created.
        TowerWorld::SetUp();
        counter = engine::CreateGameObject("listener")->AddComponent<FallCounter>();
    }
    static bool Kinematic(Block* b) { return b->GetComponent<engine::RigidBody>()->isKinematic(); }
    FallCounter* counter = nullptr;
};

// Floor 3 goes from three blocks to two and still holds. A standing tower reports too, so the list
// holds one false rather than being empty.
TEST_F(TowerFallTest, StandingTowerReportsNoFall) {
    BuildTower(Level(7));
    tower->RemoveBlock(BlockAt(3, 0));
    tower->CheckForTowerFall();
    EXPECT_EQ(counter->outcomes, std::vector<bool>{false});
    EXPECT_TRUE(Kinematic(BlockAt(0, 0)));
}

TEST_F(TowerFallTest, TwoUnsupportedFloorsFallOnceAndReleaseEveryListedBody) {
    BuildTower(Level(7));
    // Looked up before any removal, because BlockAt counts in list order: once block 0 is gone,
    // index 1 would give the Positive block. Floor 4 below avoids this by removing index 1 before
    // 0.
    Block* sliding = BlockAt(1, 1);
    tower->RemoveBlock(BlockAt(1, 0));
    tower->RemoveBlock(sliding);  // still sliding out of the tower
    tower->RemoveBlock(BlockAt(4, 1));
    tower->RemoveBlock(BlockAt(4, 0));
    tower->CheckForTowerFall();

    EXPECT_EQ(counter->outcomes, std::vector<bool>{true});
    for (int f = 0; f < tower->floorCount(); ++f)
        for (Block* b : tower->floor(f)->Blocks()) EXPECT_FALSE(Kinematic(b)) << f;
    EXPECT_FALSE(tower->treasure->GetComponent<engine::RigidBody>()->isKinematic());
    EXPECT_TRUE(Kinematic(sliding)) << "a block out of the model is not touched";
}

TEST_F(TowerFallTest, FallenTowerTumblesAndComesToRest) {
    BuildTower(Level(7));
    // Floor 2 keeps only its Positive block: taken blocks leave as a move would.
    for (Block* taken : {BlockAt(2, 0), BlockAt(2, 1)}) {
        tower->RemoveBlock(taken);
        engine::Destroy(taken->gameObject());
    }
    runtime->Step();
    tower->CheckForTowerFall();
    ASSERT_EQ(counter->outcomes, std::vector<bool>{true});

    std::vector<engine::Ref<Block>> blocks;
    // Runs parallel to blocks; no time has passed since the check, so these are the heights before
    // the fall.
    std::vector<float> startY;
    for (int f = 0; f < tower->floorCount(); ++f)
        for (Block* b : tower->floor(f)->Blocks()) {
            blocks.emplace_back(b);
            startY.push_back(b->transform()->position().y);
        }

    runtime->Advance(2.0f);
    float biggestDrop = 0.0f;
    for (size_t i = 0; i < blocks.size(); ++i)
        biggestDrop = std::max(biggestDrop, startY[i] - blocks[i]->transform()->position().y);
    EXPECT_GT(biggestDrop, 1.0f) << "some block has dropped by more than a floor";

    // Seven floors take a while to settle: every body, the chest too, is at rest later on.
    runtime->Advance(8.0f);
    std::vector<engine::Ref<engine::Transform>> bodies;
    for (const auto& b : blocks) bodies.emplace_back(b->transform());
    bodies.emplace_back(tower->treasure->transform());
    for (const auto& t : bodies) {
        glm::vec3 p = t->position();
        // Needed beside the height test, which an infinite y would pass.
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_GT(p.y, -0.5f) << "the ground holds";
        EXPECT_LT(glm::length(t->GetComponent<engine::RigidBody>()->velocity()), 0.05f);
    }
}

}  // namespace
