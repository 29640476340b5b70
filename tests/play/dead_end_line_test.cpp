// The HUD's dead-end line over whole levels played through the real input path: after every
// move and throw it shows exactly when no block the dice allow can be taken safely, it names
// only the ways out that work (a re-throw it names can be pressed and bought; an unlocked
// chest is named), and a pull hides it.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"
#include "game/gui/gameplay_screen.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/gui/dead_end_line.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "play/play_world.h"

namespace {

using game::DiceGameplayType;
using game::GameState;

class DeadEndLineTest : public test_support::PlayWorld {
  protected:
    game::DeadEndLine* line() const {
        for (const auto& screen : game::GUIManager::instance().AllOpenedUIScreens)
            if (screen && screen->GUIScreenType == game::GUIScreenType::Gameplay)
                return screen->GetComponent<game::DeadEndLine>();
        return nullptr;
    }
    bool shown() const { return line() && line()->panel && line()->panel->activeSelf(); }
    engine::Button* reThrow() const {
        for (const auto& screen : game::GUIManager::instance().AllOpenedUIScreens)
            if (screen && screen->GUIScreenType == game::GUIScreenType::Gameplay)
                if (auto* hud = screen->GetComponent<game::GameplayScreen>())
                    return hud->rerollButton.get();
        return nullptr;
    }
    static glm::vec2 CentreOf(const engine::Component* element) {
        auto* rt = element->GetComponent<engine::RectTransform>();
        engine::UiFrame f = rt->ComputeFrame(engine::Screen::width(), engine::Screen::height());
        return f.ToScreen(f.rectMin + f.rectSize * 0.5f);
    }
};

// At every dead end over many seeds: a named re-throw is on screen, pressable and bought by a
// press; an unnamed one is not for sale; the chest is named exactly when it is unlocked.
TEST_F(DeadEndLineTest, NamesOnlyTheWaysOutThatWork) {
    int deadEnds = 0, reThrowsNamed = 0, chestsNamed = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        savedRecord = game::PlayerProgress{};
        savedRecord->coins = seed % 2 ? 100 : 0;  // with and without the price
        game::LevelSO level = Level(DiceGameplayType::Reroll, 7, /*unlock=*/5);
        level.NumberOfDices = 2;
        Start({level}, seed);
        for (int move = 0; move < 30 && state() == GameState::Gameplay; ++move) {
            if (AllowedBlocks(true).empty()) {
                ASSERT_TRUE(shown());
                ++deadEnds;
                const std::string& said = line()->text->text;
                const bool namesReThrow = said.find("Re-throw") != std::string::npos;
                const bool namesChest = said.find("chest") != std::string::npos;
                game::Treasure* chest = tower()->treasure.get();
                const bool chestOpen = tower()->FindTowerHeight() <= level.TreasureUnlockFloor;
                EXPECT_EQ(namesChest, chestOpen) << said;
                chestsNamed += namesChest;
                engine::Button* b = reThrow();
                const bool offered = b && b->gameObject()->activeInHierarchy() && b->interactable;
                EXPECT_EQ(namesReThrow, offered) << said;
                if (namesReThrow) {
                    ++reThrowsNamed;
                    const int coins = manager().Progress.coins;
                    Press(CentreOf(b));
                    EXPECT_EQ(manager().Progress.coins,
                              coins - game::GameplayConfiguration::instance().RerollCoinsCost)
                        << "the re-throw it names is bought";
                    WaitForDice();
                    continue;
                }
                if (namesChest && chest) {
                    glm::vec3 at =
                        engine::Camera::main()->WorldToScreenPoint(chest->transform()->position());
                    Press({at.x, at.y});
                    EXPECT_EQ(state(), GameState::GameOverWin) << "the chest it names wins";
                    break;
                }
                auto any = AllowedBlocks(false);
                if (any.empty()) break;
                Press(ScreenPointOf(any.front()));
            } else {
                EXPECT_FALSE(shown());
                Press(ScreenPointOf(AllowedBlocks(true).front()));
            }
            Settle();
        }
        TearDown();
        SetUp();
    }
    EXPECT_GT(deadEnds, 0);
    EXPECT_GT(reThrowsNamed, 0) << "no seed named a re-throw";
}

TEST_F(DeadEndLineTest, ShowsExactlyWhenNoAllowedBlockIsSafe) {
    struct Case {
        DiceGameplayType type;
        uint64_t seed;
        const char* mention;  // a word of the line
    };
    for (const Case& c : {Case{DiceGameplayType::Reroll, 2, "Re-throw"},
                          Case{DiceGameplayType::Classic, 1, "Restart"}}) {
        SCOPED_TRACE(game::DiceGameplayTypeNames().Name(c.type));
        Start({Level(c.type, 7, /*unlock=*/0)}, c.seed);
        int deadEnds = 0;
        for (int move = 0; move < 40 && state() == GameState::Gameplay; ++move) {
            ASSERT_NE(line(), nullptr);
            const bool stuck = AllowedBlocks(true).empty();
            EXPECT_EQ(shown(), stuck) << "move " << move;
            if (stuck) {
                ++deadEnds;
                EXPECT_NE(line()->text->text.find(c.mention), std::string::npos)
                    << line()->text->text;
            }
            auto blocks = stuck ? AllowedBlocks(false) : AllowedBlocks(true);
            if (blocks.empty()) break;  // the Classic dice name no block: only a restart helps
            Press(ScreenPointOf(blocks.front()));
            EXPECT_FALSE(shown()) << "a pull hides it";
            Settle();
        }
        if (c.type == DiceGameplayType::Reroll) {
            EXPECT_GT(deadEnds, 0) << "seed gives none";
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
