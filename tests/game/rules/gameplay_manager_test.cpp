// The block selection flow: installing the level's rules, and a move step by step on the
// simulated clock (lock, removal, slide, done message; gravity unlocks), the throw window, and
// a flood of taps that must never take a second block or the same block twice.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>

#include "engine/physics/box_collider.h"
#include "game/core/game_manager.h"
#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/physics/gameplay_gravity.h"
#include "game/rules/gameplay_dice_classic.h"
#include "game/rules/gameplay_dice_double_coding.h"
#include "game/rules/gameplay_dice_reroll.h"
#include "game/rules/gameplay_manager.h"
#include "game/rules/rules_world.h"

namespace {

using game::Block;
using game::Bus;
using game::DiceGameplayType;
using game::GameplayManager;
using game::Message;
using test_support::IdentityShuffle;
using A = game::BlockArrangement;
using C = game::BlockColor;
using S = game::BlockShape;
using Strings = std::vector<std::string>;

// Follows a tap from OnBlockSelected to the end of the move. The manager asks the installed rules;
// an accepted tap locks input, takes the block off the tower, slides it out and sends
// OnBlockRemovedDone part of the way through. If a test adds gravity, that message starts the fall
// and gravity unlocks input afterwards; without gravity the lock stays on. Flow has to come before
// Start, which uses the manager. Time runs in steps of kStep, and checks around a deadline keep a
// step or two of distance from it.
constexpr float kStep = 0.005f;

class GameplayManagerTest : public test_support::RulesWorld {
  protected:
    void SetUp() override {
        RulesWorld::SetUp();
        // The slide takes 0.4 s and the done message is due at 0.25 s, so by default it arrives
        // while the block is still moving. Linear easing makes positions on the way easy to work
        // out.
        tuning().RemoveBlockAnimTime = 0.4f;
        tuning().RemoveBlockAnimFakeDoneTime = 0.25f;
        tuning().RemoveBlockAnimEase = engine::Ease::Linear;
        ApplyTuning();
        // The flow reads ThrowAnimInProgress from this object's instance, so it has to exist
        // before the first tap.
        engine::CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    }
    // The flow as the game scene holds it, optionally beside gravity.
    void Flow(bool gravity = false) {
        // Gravity is left out unless asked for, so most tests see what the flow does alone.
        engine::GameObject* gameplay = engine::CreateGameObject("Gameplay");
        if (gravity) gameplay->AddComponent<game::GameplayGravity>();
        manager = engine::CreateGameObject("GameplayManager", gameplay->transform())
                      ->AddComponent<GameplayManager>();
    }
    // A level as the level manager makes it: rules, tower, OnTowerReady, records, OnLevelReady.
    void Start(
        game::LevelSO level, DiceGameplayType type, const std::function<void()>& paint = [] {}) {
        level.DiceGameplayType = type;
        // The rules must be in place before Announce, because they make their first throw in
        // answer to it.
        manager->SetupGameplay(type);
        BuildTower(level);
        PaintDistinct();
        // Runs after PaintDistinct so that it can override faces, and before Announce so that the
        // throw already sees them.
        paint();
        Announce(level);
    }
    // A tap goes over the bus, the way the flow receives it, and not as a direct call on the
    // manager.
    static void Select(Block* block) {
        Bus<Message::OnBlockSelected>::Broadcast(block, glm::vec3(0.0f));
    }
    void Run(float seconds) { runtime->Advance(seconds, kStep); }
    // The block must still exist and keep its currentFloor. A removed block still points at its
    // floor but is missing from the floor's list, and that is what is tested.
    static bool Standing(Block* b) {
        game::Floor* f = b->currentFloor.get();
        // One list is held, so that begin and end belong to the same container.
        auto blocks = f->Blocks();
        return std::find(blocks.begin(), blocks.end(), b) != blocks.end();
    }

    // Null until Flow has run; the scene object owns the component.
    GameplayManager* manager = nullptr;
};

TEST_F(GameplayManagerTest, SetupInstallsTheLevelsVariantAndRetiresTheOldOne) {
    Flow();
    struct Case {
        DiceGameplayType type;
        std::function<bool(game::GameplayDice*)> is;
    };
    const Case cases[] = {
        {DiceGameplayType::Reroll,
         [](game::GameplayDice* d) { return dynamic_cast<game::GameplayDice_Reroll*>(d); }},
        {DiceGameplayType::DoubleCoding,
         [](game::GameplayDice* d) { return dynamic_cast<game::GameplayDice_DoubleCoding*>(d); }},
        {DiceGameplayType::Classic,
         [](game::GameplayDice* d) { return dynamic_cast<game::GameplayDice_Classic*>(d); }},
    };
    engine::Ref<game::GameplayDice> previous;
    // Each setup puts the new rules on the manager's own object, and the previous ones are gone at
    // once, with no frame in between.
    for (const Case& c : cases) {
        manager->SetupGameplay(c.type);
        ASSERT_TRUE(manager->gameplayDice);
        EXPECT_TRUE(c.is(manager->gameplayDice.get())) << static_cast<int>(c.type);
        EXPECT_EQ(manager->gameplayDice->gameObject(), manager->gameObject());
        if (previous) {
            EXPECT_TRUE(previous.IsGone());
        }
        previous = manager->gameplayDice;
    }
    BuildTower(Level(3));
    Announce(Level(3));
    // Three rule sets were installed in turn. A retired one that still listened would add a second
    // throw.
    EXPECT_EQ(recorder->setDices, 1) << "only the rules installed last throw";

    // The value 9 stands for none of the three rule sets, so the old rules are removed and nothing
    // takes their place.
    manager->SetupGameplay(static_cast<DiceGameplayType>(9));
    EXPECT_FALSE(manager->gameplayDice);
    recorder->Clear();
    Select(BlockAt(0, 0));
    EXPECT_TRUE(recorder->log.empty()) << "without rules every tap is refused";
}

TEST_F(GameplayManagerTest, MoveLocksRemovesSlidesAndHandsOverToGravity) {
    IdentityShuffle identity;
    Flow();
    game::LevelSO level = Level(3);
    level.NumberOfDices = 1;
    Start(level, DiceGameplayType::Classic);  // the die shows (0,0)
    Block* block = BlockAt(0, 0);
    // The reference tells later whether the block still exists; name, position and direction are
    // read now because the block is destroyed at the end.
    engine::Ref<Block> ref(block);
    std::string name = block->gameObject()->name();
    glm::vec3 from = block->transform()->position();
    glm::vec3 right = block->transform()->right();
    recorder->Clear();

    Select(block);
    // All of this is sent inside the tap, before any time passes. The level has one die, so its
    // use also brings the next throw.
    EXPECT_EQ(recorder->log, (Strings{"LockInput(true)", "OnBlockRemoved " + name, "OnDiceUsed(0)",
                                      "OnHideDices", "OnSetDices(1)"}));
    EXPECT_FALSE(Standing(block));
    EXPECT_EQ(tower->GetCurrentNumberOfBlocks(), 8);
    EXPECT_EQ(block->GetComponent<engine::BoxCollider>(), nullptr) << "rays pass through it now";

    // Half of the 0.4 s slide at linear speed is 5 of the 10 units.
    Run(0.2f);
    EXPECT_NEAR(glm::distance(block->transform()->position(), from + 5.0f * right), 0.0f, 1e-3f);
    // Now at 0.245 s, one step short of the done message; the two steps after it lead to 0.255 s.
    Run(0.05f - kStep);
    EXPECT_TRUE(recorder->Lines("OnBlockRemovedDone").empty());
    Run(2 * kStep);
    ASSERT_EQ(recorder->removedDone.size(), 1u);
    EXPECT_EQ(recorder->removedDone[0].get(), block) << "still sliding, and it is the move's block";
    // Now at 0.395 s. The block has covered 9.875 of 10 units, which the tolerance of 0.15 allows
    // for.
    Run(0.15f - 2 * kStep);
    EXPECT_NEAR(glm::distance(block->transform()->position(), from + 10.0f * right), 0.0f, 0.15f);
    // Ends at 0.41 s, just past the end of the slide.
    Run(3 * kStep);
    EXPECT_FALSE(ref) << "destroyed when the slide ends";

    EXPECT_TRUE(recorder->Lines("LockInput(false)").empty()) << "gravity opens input, not the flow";
}

TEST_F(GameplayManagerTest, DoneMessageAfterTheSlideCarriesAGoneBlock) {
    // The usual order is turned round: the slide ends at 0.2 s and the message is due at 0.5 s, so
    // by then the block has been destroyed.
    tuning().RemoveBlockAnimTime = 0.2f;
    tuning().RemoveBlockAnimFakeDoneTime = 0.5f;
    ApplyTuning();
    IdentityShuffle identity;
    Flow();
    Start(Level(3), DiceGameplayType::Classic);
    Select(BlockAt(0, 0));
    // One step before the deadline nothing may have come; the two steps after it cross the
    // deadline.
    Run(0.5f - kStep);
    EXPECT_TRUE(recorder->removedDone.empty());
    Run(2 * kStep);
    ASSERT_EQ(recorder->removedDone.size(), 1u);
    EXPECT_EQ(recorder->removedDone[0].get(), nullptr);
}

TEST_F(GameplayManagerTest, DropsWhileGravityRunsAndUnlocksOnlyWhenTheLastFallIsDone) {
    IdentityShuffle identity;
    Flow(/*gravity=*/true);
    // The single centre block on floor 1 carries floor 2, so taking it opens a gap and makes
    // something fall.
    game::LevelSO level = Level(3, {A::FullFloor, A::OneCenter, A::FullFloor});
    level.NumberOfDices = 1;
    // The die shows (0,0); floor 1's only block carries the same face.
    Start(level, DiceGameplayType::Classic, [&] { Paint(1, 0, C::Color_1, S::Shape_1); });
    Select(BlockAt(1, 0));
    Run(3.0f);
    Strings tail;
    // Leaves out the dice lines and the rest; only the order of lock, hand-over, landing and
    // unlock matters here.
    for (const std::string& line : recorder->log)
        if (line == "OnBlockRemovedDone" || line == "OnGravitationAnimDone" ||
            line.rfind("LockInput", 0) == 0)
            tail.push_back(line);
    EXPECT_EQ(tail, (Strings{"LockInput(true)", "OnBlockRemovedDone", "OnGravitationAnimDone",
                             "LockInput(false)"}));
    // Floor 1 held one block before the move, so a full floor at this index can only be the old
    // floor 2.
    EXPECT_TRUE(tower->floor(1)->IsFullFloor()) << "floor 2 came down";
}

TEST_F(GameplayManagerTest, TapsDuringTheThrowAreDroppedWithoutFeedback) {
    IdentityShuffle identity;
    Flow();
    game::LevelSO level = Level(3);
    level.NumberOfDices = 1;
    Start(level, DiceGameplayType::Reroll);  // the die shows (0,0)
    // Set by hand, as no dice animation runs in this test.
    game::GameManager::instance().ThrowAnimInProgress = true;
    recorder->Clear();
    Select(BlockAt(0, 1));  // no match: under Reroll it would shake
    // Even a match is dropped, so the throw window has to be checked before the tap leads to a
    // move.
    Select(BlockAt(0, 0));  // a match
    EXPECT_TRUE(recorder->log.empty());
    EXPECT_EQ(haptics.counts->failures, 0);
    EXPECT_FALSE(BlockAt(0, 1)->wrongInputSeq.IsActive());
    EXPECT_TRUE(Standing(BlockAt(0, 0)));

    game::GameManager::instance().ThrowAnimInProgress = false;
    // The same refused tap as before, now with the window closed, shows that the flag alone had
    // kept it silent.
    Select(BlockAt(0, 1));
    EXPECT_EQ(haptics.counts->failures, 1) << "after the throw a refusal shakes again";
    EXPECT_TRUE(recorder->Lines("LockInput").empty()) << "a refused tap locks nothing";
    Select(BlockAt(0, 0));
    EXPECT_EQ(recorder->Lines("LockInput(true)").size(), 1u);
}

// A tap the dice refuse gets the same answer under every rule set: the block shakes and the
// failure buzz plays, and nothing else happens.
TEST_F(GameplayManagerTest, RefusedTapShakesTheBlockInEveryVariant) {
    Flow();
    for (DiceGameplayType type :
         {DiceGameplayType::Classic, DiceGameplayType::Reroll, DiceGameplayType::DoubleCoding}) {
        IdentityShuffle identity;
        game::LevelSO level = Level(3);
        // Each rule set reads its own counts. With one die of a kind, most of the nine blocks are
        // refused and one is easy to find.
        level.NumberOfDices = 1;
        level.NumberOfDicesColors = 1;
        level.NumberOfDicesShapes = 1;
        Start(level, type);
        game::GameplayDice* rules = manager->gameplayDice.get();
        Block* refused = nullptr;
        // The outer loop stops at the first floor with a refused block; on that floor the last
        // such block is kept.
        for (int f = 0; f < 3 && !refused; ++f)
            for (Block* b : tower->floor(f)->Blocks())
                if (!rules->DiceAllow(b)) refused = b;
        ASSERT_NE(refused, nullptr) << game::DiceGameplayTypeNames().Name(type);
        // The haptic counter runs on through the three variants, so only the increase is checked.
        const int failuresBefore = haptics.counts->failures;
        recorder->Clear();
        Select(refused);
        EXPECT_EQ(haptics.counts->failures, failuresBefore + 1) << game::DiceGameplayTypeNames().Name(type);
        EXPECT_TRUE(refused->wrongInputSeq.IsActive()) << game::DiceGameplayTypeNames().Name(type);
        EXPECT_TRUE(recorder->Lines("LockInput").empty()) << game::DiceGameplayTypeNames().Name(type);
        EXPECT_TRUE(Standing(refused)) << game::DiceGameplayTypeNames().Name(type);
        // Lets the shake run out before the next variant builds its level.
        Run(1.0f);
    }
}

TEST_F(GameplayManagerTest, FloodOfTapsInOneFrameTakesOneBlockOnce) {
    struct Case {
        const char* name;
        std::pair<int, int> second;
    };
    // The first case taps a block that die 1 would accept, the second the block that is already
    // sliding.
    const Case cases[] = {
        {"another matching block", {0, 2}},
        {"the same block again", {0, 0}},
    };
    Flow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IdentityShuffle identity;
        game::LevelSO level = Level(3);
        // With two dice, die 1 is still available after the first tap. A second match is then held
        // back by the lock and not by a lack of dice.
        level.NumberOfDices = 2;
        Start(level, DiceGameplayType::Classic);  // dice show (0,0) and (0,2)
        Block* first = BlockAt(0, 0);
        Block* second = BlockAt(c.second.first, c.second.second);
        recorder->Clear();
        Select(first);
        Select(second);
        // The trailing space keeps OnBlockRemovedDone lines out of the count.
        EXPECT_EQ(recorder->Lines("OnBlockRemoved ").size(), 1u);
        EXPECT_EQ(recorder->Lines("LockInput(true)").size(), 1u);
        EXPECT_EQ(tower->GetCurrentNumberOfBlocks(), 8);
        if (second != first) {
            EXPECT_TRUE(Standing(second));
        }

        // The move runs to its end before the tower goes. No gravity is there to unlock, so the
        // next case also shows that a new level takes taps again.
        Run(1.0f);
        engine::Destroy(tower->gameObject());
        runtime->Step();
    }
}

TEST_F(GameplayManagerTest, SlidingBlockCannotBeTakenAgainOnceGravityUnlocks) {
    tuning().RemoveBlockAnimFakeDoneTime = 0.1f;  // gravity starts while the block slides
    tuning().WinStateBlocksOnBoard = 1;              // three blocks left win nothing yet
    ApplyTuning();
    Flow(/*gravity=*/true);
    game::LevelSO level = Level(2, {A::FullFloor, A::OneCenter});
    level.NumberOfDices = 2;
    // Every block carries one face, so both dice match every block, the taken one included.
    Start(level, DiceGameplayType::Classic, [&] {
        // Overrides the distinct faces, so that a refusal later on cannot come from a face that
        // does not match.
        for (int f = 0; f < 2; ++f)
            for (Block* b : tower->floor(f)->Blocks())
                b->blockData->BlockColor = C::Color_1, b->blockData->BlockShape = S::Shape_1;
    });
    Block* top = BlockAt(1, 0);
    engine::Ref<Block> ref(top);
    Select(top);
    // Now at 0.16 s: past the hand-over at 0.1 s and well before the slide ends at 0.4 s.
    Run(0.1f + 0.05f + 2 * kStep);
    ASSERT_EQ(recorder->Lines("LockInput(false)").size(), 1u) << "judged, then unlocked";
    ASSERT_TRUE(ref) << "still sliding";

    // Input is open and die 1 matches this face, so the tap can only be refused because the block
    // has already left the tower.
    Select(top);
    EXPECT_EQ(recorder->Lines("OnBlockRemoved ").size(), 1u);
    EXPECT_EQ(tower->GetCurrentNumberOfBlocks(), 3);

    // Four blocks became three with the first move, and this one makes two. It shows that the
    // refusal above was about that block and not about input in general.
    Select(BlockAt(0, 0));
    EXPECT_EQ(recorder->Lines("OnBlockRemoved ").size(), 2u) << "a standing block still goes";
    EXPECT_EQ(tower->GetCurrentNumberOfBlocks(), 2);
}

TEST_F(GameplayManagerTest, ReplacedTowerHandsNothingOverAndTakesTapsAtOnce) {
    IdentityShuffle identity;
    Flow(/*gravity=*/true);
    game::LevelSO level = Level(3);
    Start(level, DiceGameplayType::Classic);
    Select(BlockAt(0, 0));
    // At 0.1 s the block is still sliding and its done message, due at 0.25 s, has not been sent.
    Run(0.1f);
    // A restart while the block slides: the level manager replaces the tower.
    engine::Destroy(tower->gameObject());
    recorder->Clear();
    Start(level, DiceGameplayType::Classic);
    // Runs well past the old move's deadline. Neither its done message nor an unlock may reach the
    // new level.
    Run(1.0f);
    EXPECT_TRUE(recorder->Lines("OnBlockRemovedDone").empty());
    EXPECT_TRUE(recorder->Lines("LockInput(false)").empty());

    // No unlock was ever sent, so this tap is accepted only if the restart itself dropped the old
    // lock.
    Select(BlockAt(0, 0));
    EXPECT_EQ(recorder->Lines("LockInput(true)").size(), 1u) << "the old move's lock is gone";
}

// The slide ends before the hand-over: the done message carries a freed block, which can no
// longer tell whose tower it left. A restart in between must not see it.
TEST_F(GameplayManagerTest, ALateDoneMessageOfAFreedBlockLeavesTheRestartedLevelAlone) {
    // The slide ends at 0.1 s and the message is due at 0.5 s. The restart at 0.2 s falls between
    // them, when the block is freed and its message still pending.
    tuning().RemoveBlockAnimTime = 0.1f;
    tuning().RemoveBlockAnimFakeDoneTime = 0.5f;
    ApplyTuning();
    IdentityShuffle identity;
    Flow(/*gravity=*/true);
    game::LevelSO level = Level(3);
    Start(level, DiceGameplayType::Classic);
    engine::Ref<Block> taken(BlockAt(0, 0));
    Select(taken.get());
    Run(0.2f);
    ASSERT_FALSE(taken) << "slid out and freed";
    // The restart, as the level manager makes it.
    engine::Destroy(tower->gameObject());
    Start(level, DiceGameplayType::Classic);
    // Cleared after the new level has started, so anything logged from here on comes from the old
    // move.
    recorder->Clear();
    Run(1.0f);
    EXPECT_TRUE(recorder->Lines("OnBlockRemovedDone").empty());
    EXPECT_TRUE(recorder->Lines("LockInput").empty()) << testing::PrintToString(recorder->log);
    // The new tower still has each of its blocks, so the late deadline removed nothing from it.
    EXPECT_EQ(tower->GetCurrentNumberOfBlocks(), tower->GetStartNumberOfBlocks());
}

TEST_F(GameplayManagerTest, LossDeclaredByTheRulesLetsTheRemovalFinish) {
    IdentityShuffle identity;
    Flow();
    game::LevelSO level = Level(3);
    level.NumberOfDicesColors = 2;
    level.NumberOfDicesShapes = 2;
    // Dice C1/--, C3/--, --/S1, --/S3; taking C1/S3 leaves C3/S1, which no block carries.
    Start(level, DiceGameplayType::DoubleCoding, [&] { Paint(1, 1, C::Color_1, S::Shape_3); });
    // A centre block with C1/S3, which uses dice 0 and 3 from two different pairs.
    Block* block = BlockAt(1, 1);
    engine::Ref<Block> ref(block);
    Select(block);
    // The two-dice check runs inside the removal, so the loss is declared within the tap itself,
    // before the slide has moved on.
    EXPECT_EQ(recorder->Lines("state GameOverLose").size(), 1u) << "lost at once";
    EXPECT_EQ(block->GetComponent<engine::BoxCollider>(), nullptr);
    // Covers both the hand-over at 0.25 s and the end of the slide at 0.4 s. The loss must cut off
    // neither of them.
    Run(0.5f);
    EXPECT_EQ(recorder->removedDone.size(), 1u);
    EXPECT_FALSE(ref) << "slid out and destroyed";
}

}  // namespace
