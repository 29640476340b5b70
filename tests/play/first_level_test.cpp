// The shipped first level as a new player meets it, played by presses: whichever safe blocks
// the player takes, the chest opens while the count still has a block to go, its hint comes
// with the hand on the chest, and a press where the hand points wins the level by the chest.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "game/core/configuration.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/level_so.h"
#include "game/gui/gui_manager.h"
#include "game/gui/tutorial_hand.h"
#include "game/gui/tutorial_screen.h"
#include "game/gui/win_screen.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "play/play_world.h"

namespace {

using game::GameState;

class FirstLevelTest : public test_support::PlayWorld {
  protected:
    static game::LevelSO FirstLevel() {
        game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
        return game::LoadLevelSO(game::Configuration::LevelsFolder() / "Level_01.json");
    }
    game::TutorialHand* hand() const {
        return engine::Scene::Active()->FindObjectOfType<game::TutorialHand>();
    }
    game::TutorialScreen* overlay() const {
        return engine::Scene::Active()->FindObjectOfType<game::TutorialScreen>();
    }
};

TEST_F(FirstLevelTest, FollowingTheHintsOpensTheChestBeforeTheCountAndItsTapWins) {
    // Two ways to play: where the hand points (the highest safe block), and the other end,
    // a player who takes the lowest safe block the dice allow.
    for (bool followTheHand : {true, false})
        for (uint64_t seed : {1, 2, 3, 4, 5}) {
            SCOPED_TRACE((followTheHand ? "the hand's block, seed " : "the lowest block, seed ") +
                         std::to_string(seed));
            Start({FirstLevel(), FirstLevel()}, seed);
            runtime->Advance(3.5f);  // hint 1, and the hand
            game::Treasure* chest = tower()->treasure.get();
            ASSERT_NE(chest, nullptr);
            ASSERT_FALSE(chest->isTreasureClickable);
            int pulls = 0;
            for (; pulls < 20 && state() == GameState::Gameplay && !chest->isTreasureClickable;
                 ++pulls) {
                auto safe = AllowedBlocks(true);
                ASSERT_FALSE(safe.empty()) << "the first level never leaves a new player stuck";
                game::Block* block = followTheHand && hand()->target() ? hand()->target()
                                                                         : safe.front();
                Press(ScreenPointOf(block));
                Settle();
                runtime->Advance(1.0f);  // the chest has sunk and landed
            }
            ASSERT_EQ(state(), GameState::Gameplay) << "the count ended the level first";
            ASSERT_TRUE(chest->isTreasureClickable);
            EXPECT_GT(BlocksStanding(),
                      game::GameplayConfiguration::instance().WinStateBlocksOnBoard);
            runtime->Advance(0.5f);  // the chest's hint fades in
            EXPECT_FLOAT_EQ(overlay()->Tutorial3->alpha, 1.0f) << "the open chest's hint";
            EXPECT_FLOAT_EQ(overlay()->HandPanel->alpha, 1.0f);
            ASSERT_TRUE(hand()->pointsAtChest());

            Press(hand()->pointedPixels());
            ASSERT_EQ(state(), GameState::GameOverWin) << "the press where the hand points";
            EXPECT_TRUE(manager().ChestOpened);
            EXPECT_GT(manager().ChestCoinsPaid, 0);
            runtime.reset();
            env.reset();
        }
}

}  // namespace
