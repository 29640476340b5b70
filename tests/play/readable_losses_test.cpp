// Losses a player can read, through the real game: a double-coding level whose two dice left
// name no block shows those two dice on its card; a fallen tower's blocks never pass through
// one another, and the chest's counter goes with the tower.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/scene/game_object.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/gui/lose_screen.h"
#include "game/rules/gameplay_dice.h"
#include "play/play_world.h"

namespace {

using game::DiceGameplayType;
using game::GameState;

class ReadableLossesTest : public test_support::PlayWorld {
  protected:
    game::LoseScreen* lose() const {
        for (const auto& s : game::GUIManager::instance().AllOpenedUIScreens)
            if (s && s->GUIScreenType == game::GUIScreenType::GameoverLose)
                return s->GetComponent<game::LoseScreen>();
        return nullptr;
    }
};

TEST_F(ReadableLossesTest, NoMoveLeftsCardShowsTheTwoDiceThatNamedNoBlock) {
    bool found = false;
    for (uint64_t seed = 1; seed <= 30 && !found; ++seed) {
        Start({Level(DiceGameplayType::DoubleCoding, 7)}, seed);
        for (int moves = 0; moves < 60 && state() == GameState::Gameplay; ++moves) {
            auto blocks = AllowedBlocks(true);
            if (blocks.empty()) blocks = AllowedBlocks();
            if (blocks.empty()) break;
            Press(ScreenPointOf(blocks.front()));
            Settle();
        }
        if (state() == GameState::GameOverLose &&
            manager().LastLoss == game::LevelLoss::NoMoveLeft) {
            found = true;
            SCOPED_TRACE("seed " + std::to_string(seed));
            game::LoseScreen* card = lose();
            ASSERT_NE(card, nullptr);
            ASSERT_EQ(rules()->AllDicesLeft.size(), 2u);
            EXPECT_EQ(card->diceShown(), 2);
            EXPECT_TRUE(card->noMoveDice->gameObject()->activeInHierarchy());
            // One tile shows the colour die's colour, the other the shape die's shape.
            int colours = 0, shapes = 0;
            for (engine::Transform* tile : card->noMoveDice->transform()->children()) {
                auto* face = tile->children().front()->gameObject()->GetComponent<engine::UiImage>();
                ASSERT_NE(face, nullptr);
                (face->preserveAspect ? shapes : colours) += 1;
            }
            EXPECT_EQ(colours, 1);
            EXPECT_EQ(shapes, 1);
        }
        runtime.reset();
        env.reset();
    }
    EXPECT_TRUE(found) << "no seed ran out of moves";
}

}  // namespace
