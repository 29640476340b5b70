// The state the web page's test hook reports: its block points must be real taps (a press
// there takes that very block), and it must list exactly the blocks the dice allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "app/host/state_snapshot.h"
#include "engine/render/screen.h"
#include "game/core/game_manager.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/rules/gameplay_dice.h"
#include "play/play_world.h"

namespace {

using game::DiceGameplayType;

// Runs each test in a played world once per variant, with the parameter naming the variant.
class StateSnapshotTest : public test_support::PlayWorld,
                          public ::testing::WithParamInterface<const char*> {
  protected:
    // The variant by its asset name, so that test lists print it.
    static DiceGameplayType Variant() { return *game::DiceGameplayTypeNames().Find(GetParam()); }
    // Uses the current screen size, so the tap points are in the same pixels that Press is given.
    app::StateSnapshot Snapshot() const {
        return app::TakeStateSnapshot(engine::Screen::width(), engine::Screen::height());
    }
};

TEST_P(StateSnapshotTest, EveryListedBlockIsAllowedAndAPressAtItsPointTakesIt) {
    Start({Level(Variant(), 6)});
    for (int move = 0; move < 4 && state() == game::GameState::Gameplay; ++move) {
        app::StateSnapshot shot = Snapshot();
        EXPECT_EQ(shot.state, "Gameplay");
        EXPECT_FALSE(shot.inputLocked);
        EXPECT_EQ(shot.blocksStanding, BlocksStanding());
        EXPECT_EQ(shot.diceLeft, static_cast<int>(rules()->AllDicesLeft.size()));
        std::set<std::pair<int, std::string>> allowed;
        for (game::Block* b : AllowedBlocks())
            allowed.insert({b->currentFloor->floorIndex,
                            std::string(game::BlockColorNames().Name(b->blockData->BlockColor)) +
                                game::BlockShapeNames().Name(b->blockData->BlockShape)});
        ASSERT_FALSE(shot.blocks.empty());
        for (const app::SnapshotBlock& b : shot.blocks)
            EXPECT_TRUE(allowed.count({b.floor, b.color + b.shape})) << b.floor << b.color;
        // The built-in player's pull is marked, and it is safe whenever a safe one is listed;
        // taking it keeps the tower up for the next round.
        const app::SnapshotBlock* pick = &shot.blocks.front();
        int chosen = 0;
        bool anySafe = false;
        for (const app::SnapshotBlock& b : shot.blocks) {
            anySafe = anySafe || b.safe;
            if (b.chosen) {
                ++chosen;
                pick = &b;
            }
        }
        EXPECT_LE(chosen, 1) << "move " << move;
        if (anySafe) {
            EXPECT_EQ(chosen, 1) << "move " << move;
            EXPECT_TRUE(pick->safe) << "move " << move;
        }
        const int before = BlocksStanding();
        Press(pick->tap);
        EXPECT_EQ(BlocksStanding(), before - 1) << "move " << move;
        EXPECT_TRUE(Snapshot().inputLocked);  // the move holds the lock
        Settle();
    }
}

// The open chest is listed where a tap takes it, but not while it drops to a new top (its
// point would be gone by the time a finger gets there).
TEST_F(StateSnapshotTest, TheOpenChestIsListedOnlyWhileItStandsStill) {
    bool dropped = false;
    for (uint64_t seed = 1; seed <= 20 && !dropped; ++seed) {
        game::LevelSO level = Level(DiceGameplayType::Classic, 6, 6);  // open from the start
        level.blockArrangement[5] = game::BlockArrangement::OneCenter;
        Start({level}, seed);
        game::Treasure* chest = tower()->treasure.get();
        ASSERT_TRUE(chest && chest->isTreasureClickable);
        ASSERT_TRUE(Snapshot().chest.has_value());
        // The top floor's lone block, when the dice allow it: taking it drops the chest.
        game::Block* top = tower()->floor(5)->Blocks().front();
        const auto allowed = AllowedBlocks();
        if (std::find(allowed.begin(), allowed.end(), top) == allowed.end()) {
            runtime.reset();
            env.reset();
            continue;
        }
        Press(ScreenPointOf(top));
        for (int frame = 0; frame < 300; ++frame) {
            runtime->Step();
            if (chest->dropping()) {
                dropped = true;
                EXPECT_FALSE(Snapshot().chest.has_value()) << "frame " << frame;
            }
        }
        EXPECT_TRUE(dropped);
        EXPECT_FALSE(chest->dropping());
        EXPECT_TRUE(Snapshot().chest.has_value()) << "listed again once it has landed";
    }
    EXPECT_TRUE(dropped) << "no seed let the dice name the top block";
}

// Variant() dereferences the lookup without a check, so each name here must be one the game knows.
INSTANTIATE_TEST_SUITE_P(Variants, StateSnapshotTest,
                         ::testing::Values("Classic", "Reroll", "DoubleCoding"));

TEST(StateSnapshotPage, PointsBecomeCssPixelsFromTheTopLeft) {
    app::StateSnapshot shot;
    shot.state = "Gameplay";
    shot.level = 2;
    shot.coins = 40;
    shot.blocks.push_back({{200.0f, 1288.0f}, 3, "Color_1", "Shape_2", true});
    shot.buttons.push_back({"Restart", {780.0f, 1688.0f}});
    // The page is 390 by 844 CSS pixels over 780 by 1688 screen pixels, so lengths are halved, and
    // y is turned over because the screen counts from the bottom. The block at (200, 1288) lands
    // at 200 / 2 = 100 and (1688 - 1288) / 2 = 200; the button at the top edge gets y = 0.
    engine::Json page = app::ToPageJson(shot, {390.0f, 844.0f, 780, 1688});
    EXPECT_EQ(page["state"], "Gameplay");
    EXPECT_EQ(page["level"], 2);
    EXPECT_EQ(page["coins"], 40);
    EXPECT_FLOAT_EQ(page["blocks"][0]["x"].get<float>(), 100.0f);
    EXPECT_FLOAT_EQ(page["blocks"][0]["y"].get<float>(), 200.0f);
    EXPECT_EQ(page["blocks"][0]["floor"], 3);
    EXPECT_EQ(page["blocks"][0]["safe"], true);
    EXPECT_EQ(page["buttons"][0]["name"], "Restart");
    EXPECT_FLOAT_EQ(page["buttons"][0]["x"].get<float>(), 390.0f);
    EXPECT_FLOAT_EQ(page["buttons"][0]["y"].get<float>(), 0.0f);
}

// No world is started here, so the snapshot has to cope without a runtime. It reports the input as
// locked, so a caller waiting for its turn does not press too early.
TEST(StateSnapshotPage, WithoutARuntimeTheSnapshotIsEmpty) {
    app::StateSnapshot shot = app::TakeStateSnapshot(540, 960);
    EXPECT_EQ(shot.state, "");
    EXPECT_TRUE(shot.blocks.empty());
    EXPECT_TRUE(shot.inputLocked);
}

}  // namespace
