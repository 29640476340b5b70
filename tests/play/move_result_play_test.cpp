// What a move's result does in the real scene, played through pointer presses: every pull's
// coin is in the save file when its move ends (the losing pull's too), a bought re-throw's
// price is in it at once, no re-throw is sold while a fatal pull's throw waits for the fall,
// and no pull the game called safe brings the tower down.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"
#include "engine/render/screen.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/player_progress_helper.h"
#include "game/gui/gameplay_screen.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/level/block.h"
#include "game/level/tower.h"
#include "play/play_world.h"

namespace {

using game::DiceGameplayType;
using game::GameState;

class MoveResultPlayTest : public test_support::PlayWorld {
  protected:
    void SaveCoins(int coins) {
        savedRecord = game::PlayerProgress{};
        savedRecord->coins = coins;
    }
    static int SavedCoins() {
        return game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>().coins;
    }
    game::GameplayScreen* hud() const {
        for (const auto& screen : game::GUIManager::instance().AllOpenedUIScreens)
            if (screen && screen->GUIScreenType == game::GUIScreenType::Gameplay && !screen->IsClosing())
                return screen->GetComponent<game::GameplayScreen>();
        return nullptr;
    }
    engine::Button* reThrow() const { return hud() ? hud()->rerollButton.get() : nullptr; }
    bool ReThrowOffered() const {
        engine::Button* b = reThrow();
        return b && b->gameObject()->activeInHierarchy() && b->interactable;
    }
    static glm::vec2 CentreOf(const engine::Component* element) {
        auto* rt = element->GetComponent<engine::RectTransform>();
        engine::UiFrame f = rt->ComputeFrame(engine::Screen::width(), engine::Screen::height());
        return f.ToScreen(f.rectMin + f.rectSize * 0.5f);
    }
    // The allowed blocks whose pull brings the tower down once its drops have landed.
    std::vector<game::Block*> Fatal() const {
        std::vector<game::Block*> fatal;
        const game::Board board = tower()->Snapshot();
        for (game::Block* b : AllowedBlocks())
            if (board.Outcome(b->id, 0).falls) fatal.push_back(b);
        return fatal;
    }
    static int Pay() { return game::GameplayConfiguration::instance().BlockRemovedCoins; }
    static int Price() { return game::GameplayConfiguration::instance().RerollCoinsCost; }
};

TEST_F(MoveResultPlayTest, TheLosingPullsCoinIsSavedWhenTheTowerFalls) {
    for (DiceGameplayType type : {DiceGameplayType::Classic, DiceGameplayType::Reroll}) {
        SCOPED_TRACE(game::DiceGameplayTypeNames().Name(type));
        SaveCoins(5);
        bool fell = false;
        for (uint64_t seed = 1; seed < 20 && !fell; ++seed) {
            Start({Level(type, 6)}, seed);
            int coins = 5;
            for (int move = 0; move < 30 && state() == GameState::Gameplay; ++move) {
                // Careful until a pull that brings the tower down is allowed: then that one.
                auto fatal = Fatal();
                auto safe = AllowedBlocks(true);
                if (fatal.empty() && safe.empty()) break;
                Press(ScreenPointOf(fatal.empty() ? safe.front() : fatal.front()));
                coins += Pay();
                EXPECT_EQ(SavedCoins(), coins) << "paid and saved as the pull is taken";
                Settle();
                if (!fatal.empty()) {
                    fell = true;
                    EXPECT_EQ(state(), GameState::GameOverLose);
                    EXPECT_EQ(SavedCoins(), coins) << "the losing pull's coin stays";
                    break;
                }
            }
            TearDown();
            SetUp();
            SaveCoins(5);
        }
        EXPECT_TRUE(fell) << "no seed offered a pull that brings the tower down";
    }
}

TEST_F(MoveResultPlayTest, AReThrowsPriceIsSavedOnceItIsPaid) {
    SaveCoins(50);
    game::LevelSO level = Level(DiceGameplayType::Reroll, 7);
    level.NumberOfDices = 3;
    Start({level}, 8);
    ASSERT_FALSE(ReThrowOffered()) << "a fresh throw offers none";
    Press(ScreenPointOf(AllowedBlocks(true).front()));
    Settle();
    ASSERT_TRUE(ReThrowOffered()) << "offered once a die is used";
    const int before = SavedCoins();
    Press(CentreOf(reThrow()));
    EXPECT_EQ(SavedCoins(), before - Price()) << "a reload right after keeps the purchase";
    EXPECT_EQ(manager().Progress.coins, before - Price());
}

TEST_F(MoveResultPlayTest, NoReThrowIsSoldWhileAFatalPullsThrowWaitsForTheFall) {
    SaveCoins(100);
    bool tried = false;
    for (uint64_t seed = 1; seed < 30 && !tried; ++seed) {
        game::LevelSO level = Level(DiceGameplayType::Reroll, 5);
        level.NumberOfDices = 2;
        // Two blocks a floor: pulling a centre block leaves an edge block alone.
        level.blockArrangement.assign(5, game::BlockArrangement::TwoLeft);
        Start({level}, seed);
        auto fatal = Fatal();
        if (!fatal.empty()) {
            tried = true;
            Press(ScreenPointOf(fatal.front()));
            const int coins = SavedCoins();
            // Every frame until the tower has fallen: the button sells nothing.
            for (int frame = 0; frame < 120 && state() == GameState::Gameplay; ++frame) {
                EXPECT_FALSE(ReThrowOffered()) << "frame " << frame;
                if (engine::Button* b = reThrow(); b && b->gameObject()->activeInHierarchy())
                    Press(CentreOf(b));
                else
                    runtime->Step();
            }
            EXPECT_EQ(state(), GameState::GameOverLose);
            EXPECT_EQ(SavedCoins(), coins) << "no coin spent on a level already lost";
        }
        TearDown();
        SetUp();
        SaveCoins(100);
    }
    EXPECT_TRUE(tried) << "no seed offered a fatal first pull";
}

// The shipped levels' shapes: the game's "safe" pull, taken through presses, never ends in a
// fall once gravity and the fall check have run.
TEST_F(MoveResultPlayTest, APullTheGameCallsSafeNeverBringsTheTowerDown) {
    const game::BlockArrangement A = game::BlockArrangement::TwoLeft;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        game::LevelSO level = Level(DiceGameplayType::Classic, 7);
        // Partly filled floors let the floors above drop on into free slots.
        level.blockArrangement = {A, game::BlockArrangement::OneCenter, game::BlockArrangement::TwoEdges,
                                  game::BlockArrangement::FullFloor, A,
                                  game::BlockArrangement::TwoRight, game::BlockArrangement::FullFloor};
        Start({level}, seed);
        for (int move = 0; move < 30 && state() == GameState::Gameplay; ++move) {
            auto safe = AllowedBlocks(true);
            if (safe.empty()) break;
            Press(ScreenPointOf(safe.front()));
            Settle();
            EXPECT_NE(state(), GameState::GameOverLose) << "seed " << seed << ", move " << move;
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
