// Gravity on the simulated clock: settling passes, the staggered fall animations with the last
// flag, the chest's sinking, the fall check that follows it, and input opened again only once
// the move's outcome is known and its last drop has landed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/game_object.h"
#include "game/core/game_manager.h"
#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/level/tower_world.h"
#include "game/physics/gameplay_gravity.h"
#include "game/physics/treasure.h"

namespace {

using game::Block;
using game::BlockArrangement;
using game::Bus;
using game::Message;
using P = game::BlockPosition;

// Records when the messages of a move arrive, in simulated seconds since the move.
class MoveRecorder : public engine::Component {
  public:
    // One arrival. The label carries the outcome as well as the message, so OnTowerFall is stored
    // as "fall" or "stands" and LockInput as "lock" or "unlock".
    struct Event {
        std::string what;
        float at;
    };
    std::vector<Event> events;
    float start = 0.0f;

    // Counts from start, which Move sets just before it broadcasts; a message sent from inside
    // that broadcast therefore reads exactly 0.
    float Now() const { return engine::Runtime::Current()->time().unscaledTime - start; }
    // Keeps arrival order and returns an empty list when the label never came, so a test can check
    // count and time with one call.
    std::vector<float> TimesOf(const std::string& what) const {
        std::vector<float> times;
        for (const Event& e : events)
            if (e.what == what) times.push_back(e.at);
        return times;
    }

  protected:
    void OnEnable() override {
        Bus<Message::LockInput>::AddListener(game::MakeCallback(this, &MoveRecorder::Lock));
        Bus<Message::OnTowerFall>::AddListener(game::MakeCallback(this, &MoveRecorder::Fall));
        Bus<Message::OnTowerSmallShake>::AddListener(
            game::MakeCallback(this, &MoveRecorder::SmallShake));
        Bus<Message::OnGravitationAnimDone>::AddListener(
            game::MakeCallback(this, &MoveRecorder::AnimDone));
    }
    void OnDisable() override {
        Bus<Message::LockInput>::RemoveListener(game::MakeCallback(this, &MoveRecorder::Lock));
        Bus<Message::OnTowerFall>::RemoveListener(game::MakeCallback(this, &MoveRecorder::Fall));
        Bus<Message::OnTowerSmallShake>::RemoveListener(
            game::MakeCallback(this, &MoveRecorder::SmallShake));
        Bus<Message::OnGravitationAnimDone>::RemoveListener(
            game::MakeCallback(this, &MoveRecorder::AnimDone));
    }

  private:
    void Lock(bool locked) { events.push_back({locked ? "lock" : "unlock", Now()}); }
    void Fall(bool fell) { events.push_back({fell ? "fall" : "stands", Now()}); }
    void SmallShake() { events.push_back({"small shake", Now()}); }
    void AnimDone() { events.push_back({"anim done", Now()}); }
};

class GravityTest : public test_support::TowerWorld {
  protected:
    // Simulated seconds per frame. A timer can only be seen to fire on a frame boundary, which is
    // why the expected times below carry tolerances of one or two steps.
    static constexpr float kStep = 0.005f;

    void Build(const game::LevelSO& level) {
        // A level in play: gravity opens input only then.
        if (game::GameManager::instance().GameState() != game::GameState::Gameplay)
            runtime->StepFrames(2);
        engine::GameObject* scene = engine::CreateGameObject("Gameplay");
        scene->AddComponent<game::GameplayGravity>();
        recorder = scene->AddComponent<MoveRecorder>();
        BuildTower(level);
        Bus<Message::OnTowerReady>::Broadcast(tower);
    }
    // Takes blocks out as a move would, then hands over to gravity.
    void Move(std::vector<Block*> taken) {
        for (Block* b : taken) tower->RemoveBlock(b);
        recorder->start = runtime->time().unscaledTime;
        Bus<Message::OnBlockRemovedDone>::Broadcast(taken.back());
    }
    void Run(float seconds) { runtime->Advance(seconds, kStep); }
    float ChestY() { return tower->treasure->transform()->position().y; }

    MoveRecorder* recorder = nullptr;
};

// The top floor goes from three blocks to two, so nothing has to fall and the check is due after a
// single delay of 0.05 s.
TEST_F(GravityTest, NothingDropsWhenAFloorKeepsTwoBlocks) {
    Build(Level(7));
    Move({BlockAt(6, 0)});
    EXPECT_TRUE(recorder->TimesOf("unlock").empty()) << "not before the move is judged";
    EXPECT_EQ(recorder->TimesOf("small shake"), std::vector<float>{0.0f});
    EXPECT_TRUE(recorder->TimesOf("stands").empty());

    Run(0.06f);
    ASSERT_EQ(recorder->TimesOf("stands").size(), 1u);
    EXPECT_NEAR(recorder->TimesOf("stands")[0], 0.05f, kStep + 1e-4f);
    // The three are the small shake, the verdict and the unlock; input is not locked again on the
    // way.
    ASSERT_EQ(recorder->events.size(), 3u);
    EXPECT_EQ(recorder->events[2].what, "unlock") << "right after the check";
    EXPECT_EQ(recorder->events[2].at, recorder->TimesOf("stands")[0]);
    EXPECT_NEAR(ChestY(), 7.0f, 1e-5f) << "a tower at rest leaves the chest where it is";
    EXPECT_TRUE(recorder->TimesOf("anim done").empty());
}

TEST_F(GravityTest, EmptiedFloorLetsEveryFloorAboveSinkOneFloorPerPass) {
    Build(Level(7));
    Move({BlockAt(2, 0), BlockAt(2, 2), BlockAt(2, 1)});  // the centre block goes last

    // The model is settled at once: floors 2 to 5 full, floor 6 empty.
    for (int f = 0; f < 6; ++f) EXPECT_TRUE(tower->floor(f)->IsFullFloor()) << f;
    EXPECT_TRUE(tower->floor(6)->IsEmptyFloor());
    EXPECT_EQ(tower->FindTowerHeight(), 6);

    // 12 drops, 0.05 s apart, 1 unit each at 4 units/s: the last one starts at 0.55 s and
    // announces the end 0.7 × 0.25 s later.
    Run(1.2f);
    ASSERT_EQ(recorder->TimesOf("anim done").size(), 1u);
    EXPECT_NEAR(recorder->TimesOf("anim done")[0], 0.55f + 0.175f, 2 * kStep);
    ASSERT_EQ(recorder->TimesOf("stands").size(), 1u);
    // Floors 3 to 6 hold 12 blocks, so the drops use up 12 delays and the check comes one delay
    // later, at 0.65 s. That is before the last landing at 0.725 s.
    EXPECT_NEAR(recorder->TimesOf("stands")[0], 13 * 0.05f, 2 * kStep);
    for (int f = 2; f < 6; ++f)
        for (Block* b : tower->floor(f)->Blocks())
            EXPECT_NEAR(b->transform()->localPosition().y, 0.0f, 1e-4f) << "landed on floor " << f;
    EXPECT_NEAR(ChestY(), 6.0f, 1e-4f);
    EXPECT_EQ(tower->treasure->currentFloorValue(), 6);
}

// The check and the last drop's landing run on separate timers: whichever comes last opens
// input, so that a tap is never judged before the move's outcome.
TEST_F(GravityTest, InputOpensOnceTheMoveIsJudgedAndItsLastDropHasLanded) {
    struct Case {
        float gravityDelay;
        float checkAt, landedAt;  // 2 × 0.7 × 1 unit / 4 units/s after the last drop starts
    };
    // Three blocks drop, so the last starts after two delays and the check comes after four. With
    // 0.05 s the check is at 0.2 s and the landing at 0.275 s, so the landing decides. With 0.2 s
    // the landing is at 0.575 s and the check at 0.8 s, so the check decides.
    for (Case c : {Case{0.05f, 0.2f, 0.1f + 0.175f}, Case{0.2f, 0.8f, 0.4f + 0.175f}}) {
        SCOPED_TRACE(c.gravityDelay);
        tuning().GravityDelay = c.gravityDelay;
        ApplyTuning();
        // Floor 1 loses its only block: the three of floor 2 drop into it.
        Build(Level(3, {BlockArrangement::FullFloor, BlockArrangement::OneCenter,
                        BlockArrangement::FullFloor}));
        Move({BlockAt(1, 0)});
        // Stops just past the earlier of the two events, at 0.21 s and 0.585 s, where the later
        // one is still outstanding in both cases.
        Run(std::min(c.checkAt, c.landedAt) + 2 * kStep);
        EXPECT_TRUE(recorder->TimesOf("unlock").empty()) << "one of the two is still to come";
        Run(1.0f);
        ASSERT_EQ(recorder->TimesOf("stands").size(), 1u);
        EXPECT_NEAR(recorder->TimesOf("stands")[0], c.checkAt, 2 * kStep);
        ASSERT_EQ(recorder->TimesOf("anim done").size(), 1u);
        EXPECT_NEAR(recorder->TimesOf("anim done")[0], c.landedAt, 2 * kStep);
        ASSERT_EQ(recorder->TimesOf("unlock").size(), 1u);
        EXPECT_NEAR(recorder->TimesOf("unlock")[0], std::max(c.checkAt, c.landedAt), 2 * kStep);
        // The recorder shares its object with GameplayGravity, so this removes the old gravity
        // too. Otherwise two of them would answer the next round's move.
        engine::Destroy(recorder->gameObject());
        engine::Destroy(tower->gameObject());
        runtime->Step();
    }
}

TEST_F(GravityTest, ChestStartsSinkingAfterTheStaggeredDrops) {
    Build(Level(7));
    Move({BlockAt(2, 0), BlockAt(2, 2), BlockAt(2, 1)});
    // Stops at 0.64 s, just short of the 13 delays (0.65 s) that the 12 staggered drops and the
    // step after them take.
    Run(13 * 0.05f - 2 * kStep);
    EXPECT_NEAR(ChestY(), 7.0f, 1e-5f);
    // Now at 0.74 s: the chest is on its way down by one floor but has not arrived, which shows
    // that it glides and does not jump.
    Run(0.1f);
    EXPECT_LT(ChestY(), 7.0f);
    EXPECT_GT(ChestY(), 6.0f);
}

TEST_F(GravityTest, PositiveBlockDropsTwoFloorsIntoTheFreeSlot) {
    // Floor 1 keeps [Negative, Centre]; floor 2 loses its only block; floor 3 is full.
    Build(Level(4, {BlockArrangement::FullFloor, BlockArrangement::TwoLeft,
                    BlockArrangement::OneCenter, BlockArrangement::FullFloor}));
    // A copy taken before the move, because floor 3 is empty afterwards and its list could no
    // longer tell which block went where.
    std::vector<Block*> upper = tower->floor(3)->Blocks();
    Move({BlockAt(2, 0)});

    EXPECT_EQ(Slots(1), (std::vector<P>{P::Negative, P::Center, P::Positive}));
    EXPECT_EQ(tower->floor(1)->Blocks().back(), upper[2]) << "the Positive block arrives last";
    // The Negative and Centre blocks stop on floor 2, since floor 1 still holds those two slots
    // below them. Only the Positive slot was free to fall through.
    EXPECT_EQ(tower->floor(2)->Blocks(), (std::vector<Block*>{upper[0], upper[1]}));
    EXPECT_TRUE(tower->floor(3)->IsEmptyFloor());

    Run(1.5f);
    // Two drops of one floor each, both aiming at its final place.
    EXPECT_NEAR(upper[2]->transform()->position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(upper[0]->transform()->position().y, 2.0f, 1e-4f);
    EXPECT_EQ(recorder->TimesOf("anim done").size(), 1u);
    // Floor 2 is now the highest one with blocks, so the chest rests on the third floor's top, at
    // 3 units.
    EXPECT_NEAR(ChestY(), 3.0f, 1e-4f);
}

TEST_F(GravityTest, EmptyingTheTopFloorOnlySinksTheChest) {
    Build(Level(7));
    Move({BlockAt(6, 0), BlockAt(6, 2), BlockAt(6, 1)});
    EXPECT_EQ(recorder->TimesOf("small shake").size(), 1u);
    // Ends at 0.045 s, one step before the single delay is over. No block lies above the emptied
    // floor, so no drop adds to the wait.
    Run(0.05f - kStep);
    EXPECT_NEAR(ChestY(), 7.0f, 1e-5f);
    Run(0.5f);
    EXPECT_NEAR(ChestY(), 6.0f, 1e-4f);
}

TEST_F(GravityTest, ZeroDelayStartsEveryFallAtOnceAndStillFlagsTheLast) {
    tuning().GravityDelay = 0.0f;
    ApplyTuning();
    Build(Level(7));
    Move({BlockAt(2, 0), BlockAt(2, 2), BlockAt(2, 1)});
    // A fall of 1 unit at 4 units/s lasts 0.25 s, so at 0.1 s all blocks are in the air. With the
    // usual stagger the last would not start before 0.55 s.
    Run(0.1f);
    // Every block is on its way at the same moment.
    for (int f = 2; f < 6; ++f)
        for (Block* b : tower->floor(f)->Blocks())
            EXPECT_LT(b->transform()->localPosition().y, 1.0f - 0.3f) << f;
    Run(0.5f);
    ASSERT_EQ(recorder->TimesOf("anim done").size(), 1u);
    // With no stagger the last drop starts at 0, which leaves only 0.7 × 0.25 s = 0.175 s. Twelve
    // drops land together, yet just one may announce the end.
    EXPECT_NEAR(recorder->TimesOf("anim done")[0], 0.175f, 2 * kStep);
}

TEST_F(GravityTest, ChestCarriedAwayBySwayIsTweenedBackAndLandsAgain) {
    Build(Level(7));
    // The chest hangs on the top floor; a swaying floor carries it off the top position.
    game::Floor* top = tower->floor(6);
    tower->treasure->transform()->SetParent(top->transform(), true);
    // The chest is now a child of this floor, so turning the floor by 10 degrees swings the chest
    // away from the middle.
    top->transform()->SetEulerAngles({0, 0, 10});
    Move({BlockAt(6, 0)});
    top->transform()->SetEulerAngles({0, 0, 10});  // still swaying when the step comes
    Run(1.0f);
    glm::vec3 chest = tower->treasure->transform()->position();
    // The floor keeps two blocks and the tower its height of 7, so the chest has no floor to sink.
    // The movement only brings it back to the middle.
    EXPECT_NEAR(chest.x, 0.0f, 1e-3f);
    EXPECT_NEAR(chest.y, 7.0f, 1e-3f);
    EXPECT_EQ(tower->treasure->currentFloorValue(), 7) << "landing updates the counter";
}

TEST_F(GravityTest, StepsOfAReplacedTowerDoNothing) {
    Build(Level(7));
    Move({BlockAt(2, 0), BlockAt(2, 2), BlockAt(2, 1)});
    game::Tower* old = tower;
    BuildTower(Level(7));
    Bus<Message::OnTowerReady>::Broadcast(tower);
    engine::Destroy(old->gameObject());
    float chestY = ChestY();
    Run(2.0f);
    EXPECT_TRUE(recorder->TimesOf("stands").empty());
    EXPECT_TRUE(recorder->TimesOf("fall").empty());
    EXPECT_TRUE(recorder->TimesOf("anim done").empty()) << "the old drops end no move";
    EXPECT_TRUE(recorder->TimesOf("unlock").empty());
    EXPECT_NEAR(ChestY(), chestY, 1e-6f) << "the new chest stays where it was built";
}

TEST_F(GravityTest, DoneMessageOfABlockFromAReplacedTowerSettlesNothing) {
    Build(Level(7));
    Block* taken = BlockAt(6, 0);
    tower->RemoveBlock(taken);  // sliding out when the level restarts
    game::Tower* old = tower;
    BuildTower(Level(7));
    Bus<Message::OnTowerReady>::Broadcast(tower);
    engine::Destroy(old->gameObject());
    Bus<Message::OnBlockRemovedDone>::Broadcast(taken);
    Run(1.0f);
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(GravityTest, ChestlessTowerStillGetsItsFallCheck) {
    Build(Level(7));
    engine::Destroy(tower->treasure->gameObject());
    runtime->Step();
    Move({BlockAt(6, 0)});
    // One block gone from the top floor makes the check due at 0.05 s, so 0.2 s is ample. The
    // verdict must not hang on a chest being there.
    Run(0.2f);
    EXPECT_EQ(recorder->TimesOf("stands").size(), 1u);
}

TEST_F(GravityTest, FloorsOfATenthNeverMoveTheChestAtRest) {
    // A tenth has no exact binary form, so heights added up from it carry a small rounding error
    // that varies with the number of floors.
    tuning().FloorHeight = 0.1f;
    ApplyTuning();
    for (int floors : {3, 7, 13, 20}) {
        SCOPED_TRACE(floors);
        Build(Level(floors, {}, 0));
        game::Treasure* chest = tower->treasure.get();
        float y = ChestY();
        int floorBefore = chest->currentFloorValue();
        Move({BlockAt(floors - 1, 0), BlockAt(floors - 1, 2), BlockAt(floors - 1, 1)});
        Run(1.0f);
        EXPECT_NEAR(ChestY(), y, 1e-6f);
        EXPECT_EQ(chest->currentFloorValue(), floorBefore);
        engine::Destroy(tower->gameObject());
        engine::Destroy(recorder->gameObject());
        runtime->Step();
    }
}

}  // namespace
