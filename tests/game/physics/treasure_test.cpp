// The chest: counter, unlock, growth and payout.
#include <gtest/gtest.h>

#include <optional>

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "game/core/bus.h"
#include "game/level/tower.h"
#include "game/level/tower_world.h"
#include "game/physics/treasure.h"

namespace {

using game::Bus;
using game::Message;
using game::Treasure;

// Checks the tower's treasure chest by feeding it heights and reading back its counter, lock,
// scale, animator state and coin message. Each test builds a tower through Chest, which hands back
// the chest held by that tower, then calls UpdateCurrentFloor and lets simulated time run until
// the tweens are done. The payout tests put a listener in the scene before collecting, because the
// coins come as a delayed bus message.
class TreasureTest : public test_support::TowerWorld {
  protected:
    Treasure* Chest(int floors, int unlockFloor = 5) {
        BuildTower(Level(floors, {}, unlockFloor));
        return tower->treasure.get();
    }
    static std::string Counter(Treasure* chest) { return chest->floorCounterText->text; }
    static bool CounterShown(Treasure* chest) { return chest->floorCounterGO->activeSelf(); }
    static float Scale(Treasure* chest) { return chest->transform()->localScale().x; }
    static float LockScale(Treasure* chest) { return chest->lockGO->transform()->localScale().x; }
    // Unlike the readers above, this one moves the clock by one step per call, so timing checks
    // after it must leave room for that step.
    std::string State(Treasure* chest) {
        runtime->Step();  // the animator takes its trigger on its next update
        return chest->chestAnimator->currentState();
    }
};

TEST_F(TreasureTest, CounterCountsDownThenTheChestUnlocksOnce) {
    Treasure* chest = Chest(7);
    // The counter shows height minus unlock floor: 7 - 5 = 2 at build, then 6 - 5 = 1 after the
    // next update.
    EXPECT_EQ(Counter(chest), "2");
    EXPECT_FALSE(chest->isTreasureClickable);
    chest->UpdateCurrentFloor(6);
    EXPECT_EQ(Counter(chest), "1");
    EXPECT_EQ(State(chest), "Idle");

    // The unlock floor itself counts as reached, and the counter is hidden rather than showing 0.
    chest->UpdateCurrentFloor(5);
    EXPECT_TRUE(chest->isTreasureClickable);
    EXPECT_FALSE(CounterShown(chest));
    EXPECT_EQ(State(chest), "Clickable");
    runtime->Advance(chest->lockDelay + 0.25f);
    EXPECT_NEAR(LockScale(chest), 0.0f, 1e-4f) << "the lock shrinks away after its delay";

    // A second update at or below the unlock floor fires nothing new but still grows.
    chest->chestAnimator->Play("Idle");
    // With the animator and the lock back at their locked look, a second unlock would show up as
    // "Clickable" or as a shrunken lock.
    chest->lockGO->transform()->SetLocalScale(glm::vec3(1.0f));
    chest->UpdateCurrentFloor(2);
    EXPECT_EQ(State(chest), "Idle");
    runtime->Advance(chest->lockDelay + 0.5f);
    EXPECT_NEAR(LockScale(chest), 1.0f, 1e-4f);
    // Growth follows the height and not the unlock: height 2 gives 1.22, as in the table of
    // ChestGrowsByTowerHeight.
    EXPECT_NEAR(Scale(chest), 1.22f, 1e-3f);
}

TEST_F(TreasureTest, LowTowerStartsUnlocked) {
    // Four floors are already under the default unlock floor of 5, so the chest opens at build
    // with no update.
    Treasure* chest = Chest(4);
    EXPECT_TRUE(chest->isTreasureClickable);
    EXPECT_FALSE(CounterShown(chest));
    EXPECT_EQ(State(chest), "Clickable");
}

TEST_F(TreasureTest, ChestGrowsByTowerHeight) {
    struct Case {
        int height;
        float scale;
    };
    // Every case gets a new chest, so no scale carries over. Height 4 pins the upper end, where
    // the chest keeps scale 1.
    for (Case c : {Case{0, 1.5f}, Case{1, 1.35f}, Case{2, 1.22f}, Case{3, 1.1f}, Case{4, 1.0f}}) {
        SCOPED_TRACE(c.height);
        Treasure* chest = Chest(7);
        chest->UpdateCurrentFloor(c.height);
        runtime->Advance(chest->ScaleAnimTime + 0.05f);
        EXPECT_NEAR(Scale(chest), c.scale, 1e-3f);
    }
    Treasure* three = Chest(3);
    runtime->Advance(three->ScaleAnimTime + 0.05f);
    EXPECT_NEAR(Scale(three), 1.1f, 1e-3f) << "a 3-floor level grows the chest at build";
}

// Keeps the last payout. The floor stays empty until a message arrives, which tells "nothing yet"
// apart from height 0.
class PayoutListener : public engine::Component {
  public:
    std::optional<int> floor;
    bool pointAlive = false;
    float at = -1;

  protected:
    void OnEnable() override {
        Bus<Message::OnTreasureCoins>::AddListener(
            game::MakeCallback(this, &PayoutListener::OnTreasureCoins));
    }
    void OnDisable() override {
        Bus<Message::OnTreasureCoins>::RemoveListener(
            game::MakeCallback(this, &PayoutListener::OnTreasureCoins));
    }

  private:
    void OnTreasureCoins(engine::Ref<engine::Transform> point, int f) {
        floor = f;
        // Tested on delivery, because the question is whether the point exists at that moment.
        pointAlive = static_cast<bool>(point);
        at = engine::Runtime::Current()->time().unscaledTime;
    }
};

TEST_F(TreasureTest, CollectingPaysOutWithTheHeightAfterTheDelay) {
    auto* payout = engine::CreateGameObject("screen")->AddComponent<PayoutListener>();
    Treasure* chest = Chest(7);
    chest->UpdateCurrentFloor(4);
    // Taken before the collect and on the same unscaled clock as the listener, so the difference
    // is the whole delay, including the step inside State.
    float collectedAt = runtime->time().unscaledTime;
    chest->CollectTreasure();
    EXPECT_EQ(State(chest), "Collect");
    runtime->Advance(chest->coinSpawnDelay - 0.05f);
    EXPECT_FALSE(payout->floor);
    runtime->Advance(0.1f);
    ASSERT_TRUE(payout->floor);
    EXPECT_EQ(*payout->floor, 4);
    EXPECT_TRUE(payout->pointAlive);
    EXPECT_NEAR(payout->at - collectedAt, chest->coinSpawnDelay, 0.02f);
}

TEST_F(TreasureTest, PayoutOfAChestThatIsGoneStillArrivesWithoutItsPoint) {
    auto* payout = engine::CreateGameObject("screen")->AddComponent<PayoutListener>();
    Treasure* chest = Chest(7);
    chest->UpdateCurrentFloor(3);
    chest->CollectTreasure();
    // The tower goes while the payout is still pending; height 3 must arrive all the same.
    engine::Destroy(tower->gameObject());
    runtime->Advance(chest->coinSpawnDelay + 0.1f);
    ASSERT_TRUE(payout->floor);
    EXPECT_EQ(*payout->floor, 3);
    EXPECT_FALSE(payout->pointAlive);
}

}  // namespace
