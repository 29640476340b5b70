// Pictures of the screens as a player sees them, on a portrait phone (1080 × 1920 with a status
// bar) and a tall one (1080 × 2400 with a notch and a home bar): the HUD and the tutorial over
// the first level, the win screen after a chest tap with the payout counted, and the lose
// screen over a fallen tower; the win card, a rule card and the settings in every other
// language. Played by presses, drawn offscreen, compared with stored PNGs.
#include <gtest/gtest.h>

#include "engine/backends/sdl/sdl_display.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_picture.h"
#include "engine/render/renderer.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/text/texts.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_draw_list.h"
#include "game/core/configuration.h"
#include "game/core/game_manager.h"
#include "game/core/level_so.h"
#include "game/gui/gameplay_screen.h"
#include "game/gui/gui_manager.h"
#include "game/gui/trap_marks.h"
#include "game/gui/gui_screen.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "app/recipes/screen_templates.h"
#include "play/play_world.h"

namespace {

using game::GameState;

struct Phone {
    const char* name;
    int width, height;
    engine::SafeAreaInsets insets;
};
const Phone kPhones[] = {{"1080x1920", 1080, 1920, {0, 72, 0, 0}},
                         {"1080x2400", 1080, 2400, {0, 132, 0, 96}}};

class ScreenPictures : public test_support::PlayWorld {
  protected:
    void TearDown() override {
        if (renderer) renderer->Shutdown();  // while the context is current
        renderer = nullptr;
        PlayWorld::TearDown();
        display.reset();
    }
    // The first level of the shipped assets, with its chest unlocked from the start when asked.
    static game::LevelSO FirstLevel(bool chestOpen = false) {
        game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
        game::LevelSO level =
            game::LoadLevelSO(game::Configuration::LevelsFolder() / "Level_01.json");
        if (chestOpen) level.TreasureUnlockFloor = level.towerHeight;
        return level;
    }
    // Opens an offscreen display of the phone's size and plays `levels` on it.
    bool StartOn(const Phone& phone, std::vector<game::LevelSO> levels, uint64_t seed,
                 std::string* why) {
        display.reset();
        engine::DisplayConfig config;
        config.offscreen = true;
        config.width = phone.width;
        config.height = phone.height;
        config.msaaSamples = 0;
        display = engine::SdlDisplay::Open(config, why);
        if (!display) return false;
        onWorldMade = [this, phone] {
            engine::Screen::SetSize(phone.width, phone.height);
            engine::SafeArea::SetInsets(phone.insets);
            renderer = &runtime->Service<engine::Renderer>();
            renderer->SetFramebufferSize(phone.width, phone.height);
            engine::Runtime* r = runtime.get();
            renderer->SetUiSource([r](int w, int h, engine::UiDrawList& out) {
                engine::BuildUiDrawList(r->scene(), w, h, out);
            });
            renderer->SetEnabled(false);  // only the picture's frame is drawn
        };
        Start(std::move(levels), seed);
        return true;
    }
    engine::Image Shoot() {
        renderer->SetEnabled(true);
        runtime->Step();
        engine::Image picture = renderer->ReadPixels();
        renderer->SetEnabled(false);
        return picture;
    }
    void Reset() {
        if (renderer) renderer->Shutdown();
        renderer = nullptr;
        runtime.reset();
        env.reset();
    }

    std::unique_ptr<engine::SdlDisplay> display;
    engine::Renderer* renderer = nullptr;
};

TEST_F(ScreenPictures, TheHudAndTheTutorialOverTheFirstLevel) {
    for (const Phone& phone : kPhones) {
        SCOPED_TRACE(phone.name);
        std::string why;
        if (!StartOn(phone, {FirstLevel()}, 3, &why)) GTEST_SKIP() << "no offscreen GL: " << why;
        runtime->Advance(3.6f);  // hint 1, and the hand 3 s later
        EXPECT_EQ(
            testing_support::CheckAgainstStored(std::string("screen_hud_") + phone.name, Shoot()),
            "");
        Reset();
    }
}

TEST_F(ScreenPictures, TheSettingsPanelOverARunningLevel) {
    for (const Phone& phone : kPhones) {
        SCOPED_TRACE(phone.name);
        std::string why;
        if (!StartOn(phone, {FirstLevel()}, 3, &why)) GTEST_SKIP() << "no offscreen GL: " << why;
        manager().Progress.hapticOn = false;  // one toggle shown off
        game::GUIManager::instance().GetGUIScreen(game::GUIScreenType::Settings, true, true);
        runtime->Advance(0.5f);
        EXPECT_EQ(testing_support::CheckAgainstStored(std::string("screen_settings_") + phone.name,
                                                      Shoot()),
                  "");
        Reset();
    }
}

TEST_F(ScreenPictures, TheWinScreenWithTheChestPaidOut) {
    for (const Phone& phone : kPhones) {
        SCOPED_TRACE(phone.name);
        std::string why;
        if (!StartOn(phone, {FirstLevel(true), FirstLevel()}, 3, &why))
            GTEST_SKIP() << "no offscreen GL: " << why;
        runtime->Advance(1.0f);  // the chest opens its lock
        game::Treasure* chest = tower()->treasure.get();
        ASSERT_TRUE(chest && chest->isTreasureClickable);
        glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(chest->transform()->position());
        Press({at.x, at.y});
        ASSERT_EQ(state(), GameState::GameOverWin);
        runtime->Advance(3.5f);  // the payout and its flight
        EXPECT_GT(manager().Progress.coins, 0);
        EXPECT_EQ(
            testing_support::CheckAgainstStored(std::string("screen_win_") + phone.name, Shoot()),
            "");
        Reset();
    }
}

TEST_F(ScreenPictures, TheLoseScreenOverAFallenTower) {
    for (const Phone& phone : kPhones) {
        SCOPED_TRACE(phone.name);
        std::string why;
        if (!StartOn(phone, {FirstLevel()}, 3, &why)) GTEST_SKIP() << "no offscreen GL: " << why;
        // Blocks that bring their floor down, as a careless player takes them.
        for (int moves = 0; moves < 40 && state() == GameState::Gameplay; ++moves) {
            auto blocks = AllowedBlocks(false);
            if (blocks.empty()) blocks = AllowedBlocks(true);
            if (blocks.empty()) break;
            Press(ScreenPointOf(blocks.front()));
            Settle();
        }
        ASSERT_EQ(state(), GameState::GameOverLose);
        runtime->Advance(2.5f);  // the tower has come down, then the screen faded in
        EXPECT_EQ(
            testing_support::CheckAgainstStored(std::string("screen_lose_") + phone.name, Shoot()),
            "");
        Reset();
    }
}

// A small phone, a Reroll level played safely until its dice allow no safe block: the HUD with
// the re-throw button and the dead-end line.
TEST_F(ScreenPictures, TheHudAtADeadEndOnASmallPhone) {
    const Phone phone{"720x1280", 720, 1280, {0, 0, 0, 0}};
    std::string why;
    if (!StartOn(phone, {Level(game::DiceGameplayType::Reroll, 7, 0)}, 2, &why))
        GTEST_SKIP() << "no offscreen GL: " << why;
    for (int moves = 0; moves < 40 && !AllowedBlocks().empty() && !AllowedBlocks(true).empty();
         ++moves) {
        Press(ScreenPointOf(AllowedBlocks(true).front()));
        Settle();
    }
    ASSERT_EQ(state(), GameState::Gameplay);
    ASSERT_TRUE(AllowedBlocks(true).empty()) << "seed 2 reaches a dead end";
    runtime->Advance(0.5f);
    EXPECT_EQ(testing_support::CheckAgainstStored("screen_dead_end_720x1280", Shoot()), "");
}

// The first level's later hints on a small phone, under the dice and clear of the tower: hint
// 2 after four pulls, hint 3 after six.
TEST_F(ScreenPictures, TheTutorialsLaterHintsOnASmallPhone) {
    const Phone phone{"720x1280", 720, 1280, {0, 0, 0, 0}};
    std::string why;
    if (!StartOn(phone, {FirstLevel()}, 3, &why)) GTEST_SKIP() << "no offscreen GL: " << why;
    int pulls = 0;
    for (int hint : {2, 3}) {
        for (; pulls < (hint == 2 ? 4 : 6) && state() == GameState::Gameplay; ++pulls) {
            auto blocks = AllowedBlocks(true);
            ASSERT_FALSE(blocks.empty());
            Press(ScreenPointOf(blocks.front()));
            Settle();
        }
        ASSERT_EQ(state(), GameState::Gameplay);
        runtime->Advance(0.5f);  // the hint has faded in
        EXPECT_EQ(testing_support::CheckAgainstStored(
                      "screen_hint" + std::to_string(hint) + "_720x1280", Shoot()),
                  "");
    }
}

// The card that introduces the Reroll dice, the first time a Reroll level is played.
TEST_F(ScreenPictures, TheRerollRuleCardOnASmallPhone) {
    const Phone phone{"720x1280", 720, 1280, {0, 0, 0, 0}};
    ruleCardsSeen = false;
    savedRecord = game::PlayerProgress{};
    savedRecord->Level = 1;
    std::string why;
    if (!StartOn(phone,
                 {Level(game::DiceGameplayType::Classic, 5), Level(game::DiceGameplayType::Reroll, 5)},
                 3, &why))
        GTEST_SKIP() << "no offscreen GL: " << why;
    runtime->Advance(0.5f);  // the card has faded in
    EXPECT_EQ(testing_support::CheckAgainstStored("screen_rule_card_720x1280", Shoot()), "");
}

// A long-time player on a small phone: level 9999 and six-digit coins in their pills.
TEST_F(ScreenPictures, TheHudWithLongNumbersOnASmallPhone) {
    const Phone phone{"720x1280", 720, 1280, {0, 0, 0, 0}};
    savedRecord = game::PlayerProgress{};
    savedRecord->Level = 9998;
    savedRecord->coins = 999999;
    std::string why;
    if (!StartOn(phone, {Level(game::DiceGameplayType::Classic, 6, 3)}, 4, &why))
        GTEST_SKIP() << "no offscreen GL: " << why;
    runtime->Advance(0.5f);
    EXPECT_EQ(testing_support::CheckAgainstStored("screen_long_numbers_720x1280", Shoot()), "");
}

// The restart's question on a small phone, asked once a block has been pulled.
TEST_F(ScreenPictures, TheRestartQuestionOnASmallPhone) {
    const Phone phone{"720x1280", 720, 1280, {0, 0, 0, 0}};
    std::string why;
    if (!StartOn(phone, {Level(game::DiceGameplayType::Classic, 6)}, 3, &why))
        GTEST_SKIP() << "no offscreen GL: " << why;
    Press(ScreenPointOf(AllowedBlocks(true).front()));
    Settle();
    auto* hud = game::GUIManager::instance().AllOpenedUIScreens[0]->GetComponent<game::GameplayScreen>();
    ASSERT_NE(hud, nullptr);
    hud->RestartButtonClick();
    runtime->Advance(0.5f);
    ASSERT_TRUE(hud->RestartAsked());
    EXPECT_EQ(testing_support::CheckAgainstStored("screen_restart_question_720x1280", Shoot()), "");
}

// A small phone after four lone floors have been pulled: the camera has come down to frame
// the four floors left, with the chest and its counter under the dice.
TEST_F(ScreenPictures, TheTowerReframedAfterItsDropsOnASmallPhone) {
    const Phone phone{"720x1280", 720, 1280, {0, 0, 0, 0}};
    game::LevelSO level = Level(game::DiceGameplayType::Classic, 8, 0);
    for (int f = 2; f < 8; ++f) level.blockArrangement[f] = game::BlockArrangement::OneCenter;
    std::string why;
    if (!StartOn(phone, {level}, 3, &why)) GTEST_SKIP() << "no offscreen GL: " << why;
    for (int pulls = 0; tower()->FindTowerHeight() > 4 && pulls < 20; ++pulls) {
        Press(ScreenPointOf(AllowedBlocks(true).back()));
        Settle();
    }
    ASSERT_EQ(tower()->FindTowerHeight(), 4);
    runtime->Advance(1.5f);
    EXPECT_EQ(testing_support::CheckAgainstStored("screen_reframed_720x1280", Shoot()), "");
}

// The chest's moment on a small phone: its lid open and its coins on their way to the counter,
// before the card comes.
TEST_F(ScreenPictures, TheOpenChestsCoinsOnTheirWayOnASmallPhone) {
    const Phone phone{"720x1280", 720, 1280, {0, 0, 0, 0}};
    std::string why;
    if (!StartOn(phone, {FirstLevel(true), FirstLevel()}, 3, &why))
        GTEST_SKIP() << "no offscreen GL: " << why;
    runtime->Advance(1.0f);
    game::Treasure* chest = tower()->treasure.get();
    ASSERT_TRUE(chest && chest->isTreasureClickable);
    glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(chest->transform()->position());
    Press({at.x, at.y});
    ASSERT_EQ(state(), GameState::GameOverWin);
    runtime->Advance(1.4f);
    EXPECT_EQ(testing_support::CheckAgainstStored("screen_chest_show_720x1280", Shoot()), "");
}

// A double-coding level whose two dice left name no block, on a small phone: the card shows
// those two dice.
TEST_F(ScreenPictures, TheNoMoveLeftCardWithItsDiceOnASmallPhone) {
    const Phone phone{"720x1280", 720, 1280, {0, 0, 0, 0}};
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        std::string why;
        if (!StartOn(phone, {Level(game::DiceGameplayType::DoubleCoding, 7)}, seed, &why))
            GTEST_SKIP() << "no offscreen GL: " << why;
        for (int moves = 0; moves < 60 && state() == GameState::Gameplay; ++moves) {
            auto blocks = AllowedBlocks(true);
            if (blocks.empty()) blocks = AllowedBlocks();
            if (blocks.empty()) break;
            Press(ScreenPointOf(blocks.front()));
            Settle();
        }
        if (state() == GameState::GameOverLose && manager().LastLoss == game::LevelLoss::NoMoveLeft) {
            runtime->Advance(1.0f);
            EXPECT_EQ(testing_support::CheckAgainstStored("screen_no_move_720x1280", Shoot()), "");
            return;
        }
        Reset();
    }
    ADD_FAILURE() << "no seed ran out of moves";
}

// A landscape phone: a close-up of the tower's top at the left (blocks a fingertip apart),
// the dice and the hint at the right; then the win card over it once the chest has paid.
TEST_F(ScreenPictures, TheFirstLevelAndItsWinCardOnALandscapePhone) {
    const Phone phone{"844x390", 844, 390, {0, 0, 0, 0}};
    std::string why;
    if (!StartOn(phone, {FirstLevel(true), FirstLevel()}, 3, &why))
        GTEST_SKIP() << "no offscreen GL: " << why;
    runtime->Advance(1.0f);
    EXPECT_EQ(testing_support::CheckAgainstStored("screen_hud_844x390", Shoot()), "");
    game::Treasure* chest = tower()->treasure.get();
    ASSERT_TRUE(chest && chest->isTreasureClickable);
    glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(chest->transform()->position());
    Press({at.x, at.y});
    ASSERT_EQ(state(), GameState::GameOverWin);
    runtime->Advance(3.5f);
    EXPECT_EQ(testing_support::CheckAgainstStored("screen_win_844x390", Shoot()), "");
}

// A landscape phone and an eleven-floor tower: the close-up after a drag up beside the tower,
// the lower floors in view at the same block size, the chest above the window.
TEST_F(ScreenPictures, ATallTowerPannedOnALandscapePhone) {
    const Phone phone{"844x390", 844, 390, {0, 0, 0, 0}};
    std::string why;
    if (!StartOn(phone, {Level(game::DiceGameplayType::Classic, 11, 2)}, 3, &why))
        GTEST_SKIP() << "no offscreen GL: " << why;
    runtime->Advance(1.0f);
    const glm::vec2 from(6.0f, 60.0f);
    engine::PointerEvents::Push({engine::PointerPhase::Down, from, 0});
    runtime->Step();
    for (int i = 1; i <= 10; ++i) {
        engine::PointerEvents::Push({engine::PointerPhase::Move, from + glm::vec2(0, 24.0f * i), 0});
        runtime->Step();
    }
    engine::PointerEvents::Push({engine::PointerPhase::Up, from + glm::vec2(0, 240.0f), 0});
    runtime->Advance(0.5f);
    EXPECT_EQ(testing_support::CheckAgainstStored("screen_panned_844x390", Shoot()), "");
}

// Double coding on a small phone: a block whose pull would leave two dice naming no block
// carries its warning mark.
TEST_F(ScreenPictures, AMarkedLosingPullOnASmallPhone) {
    const Phone phone{"720x1280", 720, 1280, {0, 0, 0, 0}};
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        std::string why;
        if (!StartOn(phone, {Level(game::DiceGameplayType::DoubleCoding, 7)}, seed, &why))
            GTEST_SKIP() << "no offscreen GL: " << why;
        auto* marks = engine::Scene::Active()->FindObjectOfType<game::TrapMarks>();
        for (int moves = 0; moves < 60 && state() == GameState::Gameplay; ++moves) {
            if (!marks->Marked().empty()) {
                runtime->Advance(0.3f);
                EXPECT_EQ(testing_support::CheckAgainstStored("screen_trap_mark_720x1280", Shoot()),
                          "");
                return;
            }
            auto blocks = AllowedBlocks(true);
            if (blocks.empty()) break;
            Press(ScreenPointOf(blocks.front()));
            Settle();
        }
        Reset();
    }
    ADD_FAILURE() << "no seed marked a pull";
}

// The texts a translation changes most, on a small phone, in each language but English (the
// pictures above): the win card with six-digit coins in the language's grouping, the card of
// the double-coding dice, the settings panel. Accents drawn, nothing cut.
TEST_F(ScreenPictures, TheWinCardRuleCardAndSettingsInEveryLanguage) {
    const Phone phone{"720x1280", 720, 1280, {0, 0, 0, 0}};
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    app::LoadTexts();
    struct Restore {
        ~Restore() { engine::Texts::SetLanguage("en"); }
    } restore;
    for (const char* language : {"fr", "de", "es"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(engine::Texts::SetLanguage(language));
        const std::string suffix = std::string("_") + language + "_720x1280";
        std::string why;

        savedRecord = game::PlayerProgress{};
        savedRecord->coins = 123456;
        if (!StartOn(phone, {FirstLevel(true), FirstLevel()}, 3, &why))
            GTEST_SKIP() << "no offscreen GL: " << why;
        runtime->Advance(1.0f);
        game::Treasure* chest = tower()->treasure.get();
        ASSERT_TRUE(chest && chest->isTreasureClickable);
        glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(chest->transform()->position());
        Press({at.x, at.y});
        ASSERT_EQ(state(), GameState::GameOverWin);
        runtime->Advance(3.5f);
        EXPECT_EQ(testing_support::CheckAgainstStored("screen_win" + suffix, Shoot()), "");
        Reset();

        ruleCardsSeen = false;
        savedRecord = game::PlayerProgress{};
        savedRecord->Level = 1;
        if (!StartOn(phone,
                     {Level(game::DiceGameplayType::Classic, 5),
                      Level(game::DiceGameplayType::DoubleCoding, 5)},
                     3, &why))
            GTEST_SKIP() << "no offscreen GL: " << why;
        runtime->Advance(0.5f);
        EXPECT_EQ(testing_support::CheckAgainstStored("screen_rule_card" + suffix, Shoot()), "");
        Reset();

        savedRecord.reset();
        if (!StartOn(phone, {FirstLevel()}, 3, &why)) GTEST_SKIP() << "no offscreen GL: " << why;
        manager().Progress.hapticOn = false;
        game::GUIManager::instance().GetGUIScreen(game::GUIScreenType::Settings, true, true);
        runtime->Advance(0.5f);
        EXPECT_EQ(testing_support::CheckAgainstStored("screen_settings" + suffix, Shoot()), "");
        Reset();
    }
}

}  // namespace
