// The level map, the hint and the themes in the real game, pressed as a player would: the map
// lists the levels with their stars, a won level replays without moving the current one and
// its best shows on the map after the win, a drag scrolls the map and never picks a level,
// a hint shows a block whose pull leaves the tower standing, and a bought theme draws every
// block in its colours.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/host/state_snapshot.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"
#include "game/core/game_manager.h"
#include "game/core/player_progress_helper.h"
#include "game/core/rewards_configuration.h"
#include "game/core/theme_look.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/gui/hint_button.h"
#include "game/gui/map_screen.h"
#include "engine/ui/rect_transform.h"
#include "game/core/configuration.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/model/match.h"
#include "game/physics/treasure.h"
#include "game/rules/gameplay_manager.h"
#include "game/tower_view/block_visuals.h"
#include "play/play_world.h"

namespace {

using game::GameState;
using game::PlayMode;

// Adds the GUI side to the play world. Buttons are found by name in a state snapshot, and
// PressButton waits for one, taps it and lets the fades pass. The chest is tapped through the
// camera instead, because it is an object of the scene and not a button.
class ProgressPlayTest : public test_support::PlayWorld {
  protected:
    std::vector<app::SnapshotButton> Buttons() const {
        // Taken anew on each call, so tap points follow a list that has scrolled or a screen that
        // has just opened.
        return app::TakeStateSnapshot(engine::Screen::width(), engine::Screen::height()).buttons;
    }
    bool Listed(const std::string& name) const {
        for (const auto& b : Buttons())
            if (b.name == name) return true;
        return false;
    }
    // Steps until the named button takes taps (the win card shows itself first), at most 10 s.
    void WaitForButton(const std::string& name) {
        // Returns quietly when time runs out; PressButton is what reports a button that never
        // came.
        for (int i = 0; i < 600 && !Listed(name); ++i) runtime->Step();
    }
    void PressButton(const std::string& name) {
        WaitForButton(name);
        // Read again after the wait, because the frames stepped there may have moved the button.
        for (const auto& b : Buttons())
            if (b.name == name) {
                Press(b.tap);
                runtime->Advance(0.3f);  // past the double-tap lock and the fades
                return;
            }
        ADD_FAILURE() << name << " takes no tap now";
    }
    game::MapScreen* map() const {
        // A null result means that the map is closed, which the tests use to check that picking a
        // level or going back shuts it.
        for (const auto& s : game::GUIManager::instance().AllOpenedUIScreens)
            if (s && s->GUIScreenType == game::GUIScreenType::Map) return s->GetComponent<game::MapScreen>();
        return nullptr;
    }
    // Levels whose chest is open from the start: a tap on it wins at once.
    static std::vector<game::LevelSO> OpenChestLevels(int n) {
        std::vector<game::LevelSO> levels;
        for (int i = 0; i < n; ++i) {
            // Four floors with the unlock floor at 4: the untouched tower already meets the
            // condition, so no pull is needed.
            game::LevelSO level = Level(game::DiceGameplayType::Classic, 4, 4);
            level.name = "Open" + std::to_string(i);
            levels.push_back(level);
        }
        return levels;
    }
    void TapChest() {
        game::Treasure* chest = tower()->treasure.get();
        // A fatal assertion in a helper leaves only the helper. The test itself goes on, so it
        // checks the game state after calling this.
        ASSERT_TRUE(chest && chest->isTreasureClickable);
        glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(chest->transform()->position());
        Press({at.x, at.y});
    }
    game::PlayerProgress Saved() const {
        // Reads the stored record and not the manager's copy in memory, so a check on it also
        // proves that the game saved.
        return game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>();
    }
};

TEST_F(ProgressPlayTest, AWonLevelReplaysFromTheMapAndItsStarsShowThereAfterTheWin) {
    game::PlayerProgress saved;
    // Level counts from zero, so 3 makes the fourth level current. The button names count from
    // one: MapLevel4 is ViewOf(3), and the locked MapLevel5 is ViewOf(4).
    saved.Level = 3;
    saved.levelStars = {3};  // level 2 was won before stars were kept
    savedRecord = saved;
    Start(OpenChestLevels(4));
    runtime->Advance(1.0f);
    PressButton("MapButton");
    ASSERT_NE(map(), nullptr);
    for (const char* row : {"MapLevel1", "MapLevel2", "MapLevel3", "MapLevel4"})
        EXPECT_TRUE(Listed(row)) << row;
    EXPECT_FALSE(Listed("MapLevel5")) << "a later level is locked";
    EXPECT_FALSE(Listed("MapButton")) << "the map covers the HUD";
    EXPECT_EQ(map()->ViewOf(0).stars, 3);
    EXPECT_TRUE(map()->ViewOf(3).current);
    EXPECT_TRUE(map()->ViewOf(4).locked);

    PressButton("MapLevel2");
    // Time for the change of level comes first; WaitForDice would return at once if the new throw
    // had not begun.
    runtime->Advance(0.5f);
    WaitForDice();
    EXPECT_EQ(map(), nullptr);
    EXPECT_EQ(state(), GameState::Gameplay);
    EXPECT_EQ(manager().Mode(), PlayMode::Replay);
    {
        const std::vector<std::string> labels = app::TakeStateSnapshot(engine::Screen::width(), engine::Screen::height()).labels;
        EXPECT_NE(std::find(labels.begin(), labels.end(), "Level 2"), labels.end())
            << "the HUD names the level replayed";
    }
    TapChest();
    ASSERT_EQ(state(), GameState::GameOverWin);
    // Level 2 was replayed, which is index 1. The current level must stay at 3, while the star
    // earned goes to index 1 in the saved record.
    EXPECT_EQ(manager().Progress.Level, 3) << "a replay leaves the current level";
    EXPECT_EQ(Saved().StarsOf(1), 1);

    PressButton("MapButton");  // the win card's
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(map()->ViewOf(1).stars, 1);
    EXPECT_GT(map()->ViewOf(1).bestCoins, 0);
    // Closing the map uncovers the win card again, and its next button then leaves the replay for
    // the current level, index 3.
    PressButton("MapBack");
    EXPECT_EQ(map(), nullptr);
    PressButton("NextLevelButton");
    runtime->Advance(0.5f);
    EXPECT_EQ(manager().Mode(), PlayMode::Current);
    EXPECT_EQ(manager().PlayedLevel(), 3);
}

TEST_F(ProgressPlayTest, ADragScrollsTheMapAndPicksNoLevelAQuickTapPicksOne) {
    game::PlayerProgress saved;
    saved.Level = 40;  // past the list of 4: the repeated levels go on, numbered as the HUD's
    savedRecord = saved;
    Start(OpenChestLevels(4));
    runtime->Advance(1.0f);
    game::GUIManager::instance().GetGUIScreen(game::GUIScreenType::Map, true, true);
    runtime->Advance(0.5f);
    ASSERT_NE(map(), nullptr);
    // Level 40 counts from zero, so the current row is MapLevel41, and the listing runs on a
    // little past it to 44.
    EXPECT_EQ(map()->ListedCount(), 44);
    EXPECT_TRUE(Listed("MapLevel41")) << "the map opens at the current level";
    EXPECT_FALSE(Listed("MapLevel1"));
    EXPECT_FALSE(Listed("MapLevel30")) << "far off the screen";
    auto* view = runtime->scene().FindObjectOfType<engine::ScrollView>();
    ASSERT_NE(view, nullptr);
    // Kept as the baseline that the position after the drag is compared with.
    const float before = view->position;

    glm::vec2 at{};
    for (const auto& b : Buttons())
        if (b.name == "MapLevel40") at = b.tap;
    // Down on a row, a finger drawn 400 pixels down over a few frames, up.
    engine::PointerEvents::Push({engine::PointerPhase::Down, at, 0});
    // Eight moves of 50 pixels, one per frame, end 400 pixels below the start, exactly where the
    // release happens. The y value falls because pixels count from the bottom left. Stepping
    // between moves makes the view see a drawn finger and not one jump.
    for (int i = 1; i <= 8; ++i) {
        engine::PointerEvents::Push({engine::PointerPhase::Move, at - glm::vec2(0, 50.0f * i), 0});
        runtime->Step();
    }
    engine::PointerEvents::Push({engine::PointerPhase::Up, at - glm::vec2(0, 400.0f), 0});
    // The release is still queued here; this advance delivers it and gives the list time to come
    // to rest.
    runtime->Advance(1.0f);
    ASSERT_NE(map(), nullptr) << "a drag picks no level";
    EXPECT_EQ(manager().Mode(), PlayMode::Current);
    EXPECT_LT(view->position, before) << "the earlier levels came down into view";
    // A level that came into view, picked with a quick tap.
    int picked = 0;
    // rfind with position 0 matches only names that start with "MapLevel", and substr(8) skips
    // those eight letters, so "MapLevel37" gives 37. The highest row on screen is kept.
    for (const auto& b : Buttons())
        if (b.name.rfind("MapLevel", 0) == 0) picked = std::max(picked, std::stoi(b.name.substr(8)));
    ASSERT_GT(picked, 0);
    // The drag started on row 40, so a highest row below 40 shows that the list really moved. Such
    // a row is also before the current level, which makes picking it a replay.
    EXPECT_LT(picked, 40);
    PressButton("MapLevel" + std::to_string(picked));
    EXPECT_EQ(map(), nullptr);
    EXPECT_EQ(manager().Mode(), PlayMode::Replay);
    EXPECT_EQ(manager().PlayedLevel(), picked - 1);
}
TEST_F(ProgressPlayTest, AHintShowsABlockWhosePullLeavesTheTowerStanding) {
    game::PlayerProgress saved;
    // Two hints for the two moves below, so that the count reaches zero and the button has to go.
    saved.hints = 2;
    savedRecord = saved;
    Start({Level(game::DiceGameplayType::Classic, 7, 2)}, 5);
    auto* hint = runtime->scene().FindObjectOfType<game::HintButton>();
    ASSERT_NE(hint, nullptr);
    for (int move = 0; move < 2; ++move) {
        PressButton("HintButton");
        // Read before the pull and used only up to the press, since the pull takes the block off
        // the tower.
        game::Block* shown = hint->lastHinted.get();
        ASSERT_NE(shown, nullptr);
        // Two separate judgements must agree: the floor's own list of safe blocks and, below, the
        // match's verdict for the block's id.
        const auto safe = AllowedBlocks(true);
        EXPECT_NE(std::find(safe.begin(), safe.end(), shown), safe.end());
        auto* flow = runtime->scene().FindObjectOfType<game::GameplayManager>();
        ASSERT_TRUE(flow && flow->match());
        EXPECT_TRUE(flow->match()->AllowsSafely(shown->id)) << "safe by the whole outcome";
        Press(ScreenPointOf(shown));
        Settle();
        ASSERT_EQ(state(), GameState::Gameplay) << "the hinted pull brought the tower down";
    }
    EXPECT_EQ(Saved().hints, 0);
    EXPECT_FALSE(Listed("HintButton")) << "no hint left to spend";
}

TEST_F(ProgressPlayTest, EachThemeDrawsEveryBlockInItsColoursAndSymbols) {
    // The themes are read before the first Start, which would otherwise be what sets the assets
    // root. They are copied, so the loop does not lean on the configuration while worlds are torn
    // down.
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    const std::vector<game::ThemeSO> themes = game::RewardsConfiguration::instance().Themes;
    ASSERT_GE(themes.size(), 2u);
    for (const game::ThemeSO& theme : themes) {
        SCOPED_TRACE(theme.name);
        game::PlayerProgress saved;
        // The theme is put among the owned ones as well as chosen, as it would be after a
        // purchase.
        saved.ownedThemes = {theme.name};
        saved.chosenTheme = theme.name;
        savedRecord = saved;
        Start({Level(game::DiceGameplayType::Classic, 5, 2)});
        const game::AssetsConfiguration& look = game::ThemedAssets();
        int blocks = 0;
        for (int f = 0; f < tower()->floorCount(); ++f)
            for (game::Block* block : tower()->floor(f)->Blocks()) {
            auto* visuals = block->GetComponent<game::BlockVisuals>();
            ASSERT_NE(visuals, nullptr);
            // The block's colour serves as the index into the theme's tables of normal and greyed
            // looks.
            const int c = static_cast<int>(visuals->myBlockData->BlockColor);
            EXPECT_EQ(visuals->normalBCSO.BaseColor, look.NormalBlockSO[c].BaseColor);
            EXPECT_EQ(visuals->grayedBCSO.SpriteColor, look.GrayedBlockSO[c].SpriteColor);
            ++blocks;
            }
        // Ties the blocks visited to the tower's own count, so a block missed by the loops would
        // show.
        EXPECT_EQ(blocks, BlocksStanding());
        // A theme may list no block looks of its own, and then there is nothing of its own to
        // compare with.
        if (!theme.NormalBlockSO.empty()) {
            EXPECT_EQ(look.NormalBlockSO[0].BaseColor, theme.NormalBlockSO[0].BaseColor);
        }
        EXPECT_EQ(engine::Camera::main()->backgroundColor, game::ThemedSky());
        // Each theme gets a whole new world, taken down in the same order as in TearDown.
        runtime.reset();
        env.reset();
        savedRecord.reset();
    }
}

}  // namespace
