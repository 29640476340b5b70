// The HUD's dead-end line over whole levels played through the real input path: after every
// move and throw it shows exactly when no block the dice allow can be taken safely, with the
// re-throw named only under rules that have one, and a pull hides it.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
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
};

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
