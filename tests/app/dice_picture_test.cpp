// Pictures of the real game scene with a throw of six dice over a 21-block tower, at a fixed
// seed and time: the dice tumbling in the box, and lying in the tray.
#include <gtest/gtest.h>

#include "app/scene/game_scene.h"
#include "engine/platform/services/analytics_client.h"
#include "engine/platform/system/random.h"
#include "engine/render/offscreen_picture.h"
#include "game/core/configuration.h"
#include "game/core/core_test_env.h"
#include "game/core/levels_configuration.h"

namespace {

game::LevelsConfiguration SixDiceLevel() {
    game::LevelSO level;
    level.name = "Pictures";
    level.towerHeight = 7;
    level.TreasurePrefab = "Chest";
    level.TreasureUnlockFloor = 2;
    level.DiceGameplayType = game::DiceGameplayType::DoubleCoding;
    level.NumberOfDicesColors = 3;
    level.NumberOfDicesShapes = 3;
    level.numberOfColors = 4;
    level.numberOfShapes = 4;
    level.blockArrangement.assign(7, game::BlockArrangement::FullFloor);
    level.RecomputeFlags();
    game::LevelsConfiguration list;
    list.AllLevels.push_back(std::make_shared<const game::LevelSO>(level));
    return list;
}

TEST(DicePictures, ThrowOfSixDiceOverTheTower) {
    testenv::CoreEnvironment env;
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    game::LevelsConfiguration::SetInstance(SixDiceLevel());
    OPEN_OFFSCREEN_OR_SKIP(view, 360, 640);
    engine::Random::InitState(3);
    engine::Analytics::SetClient(nullptr);
    app::BuildGameScene(view->runtime());

    // 0.18 s (0.62 s of the recording: a level's first throw plays faster, from 0.25 s on): the
    // dice roll in the box at the top, their faces near flat, and the blocks they allow are
    // marked already; 3.1 s: they lie in the tray.
    engine::Image rolling = view->Render(11);
    EXPECT_EQ(testing_support::CheckAgainstStored("dice_rolling_over_tower", rolling), "");
    EXPECT_LE(view->renderer().stats().drawCalls, 20);
    engine::Image tray = view->Render(175);
    EXPECT_EQ(testing_support::CheckAgainstStored("dice_in_tray_over_tower", tray), "");
    EXPECT_LE(view->renderer().stats().drawCalls, 20);
    view.reset();
    game::Configuration::ResetInstancesForTests();
}

}  // namespace
