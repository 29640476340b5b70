// The screens in the real game, played by presses: the HUD's buttons take their taps and no
// block goes with them, the tutorial's hand points at a block a press can take, a whole level
// from the first block to the next level's HUD with the coins paid and saved, a move's coins
// in the save file as the move ends, and the chest's coins kept however soon NEXT LEVEL comes.
#include <gtest/gtest.h>

#include "app/host/asset_reload.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/files/file_writes.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/physics_layers_configuration.h"
#include "game/core/player_progress_helper.h"
#include "game/gui/gameplay_screen.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/gui/tutorial_hand.h"
#include "game/gui/tutorial_manager.h"
#include "game/gui/win_screen.h"
#include "game/level/block.h"
#include "game/rules/level_manager.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/rules/gameplay_dice.h"
#include "play/play_world.h"

namespace {

using game::DiceGameplayType;
using game::GameState;
using game::GUIScreenType;

class ScreensPlayTest : public test_support::PlayWorld {
  protected:
    // A record with these coins, saved before the game starts (a returning player).
    void SaveCoins(int coins) {
        savedRecord = game::PlayerProgress{};
        savedRecord->coins = coins;
    }
    template <class T>
    T* Open(GUIScreenType type) const {
        for (const auto& screen : game::GUIManager::instance().AllOpenedUIScreens)
            if (screen && screen->GUIScreenType == type) return screen->GetComponent<T>();
        return nullptr;
    }
    game::GameplayScreen* hud() const {
        return Open<game::GameplayScreen>(GUIScreenType::Gameplay);
    }
    static glm::vec2 CentreOf(const engine::Component* element) {
        auto* rt = element->GetComponent<engine::RectTransform>();
        engine::UiFrame f = rt->ComputeFrame(engine::Screen::width(), engine::Screen::height());
        return f.ToScreen(f.rectMin + f.rectSize * 0.5f);
    }
    // A point of the element under which the touch ray meets a block, if there is one.
    std::optional<glm::vec2> PointOverABlock(const engine::Component* element,
                                             game::Block** block = nullptr) const {
        auto* rt = element->GetComponent<engine::RectTransform>();
        engine::UiFrame f = rt->ComputeFrame(engine::Screen::width(), engine::Screen::height());
        engine::Camera* camera = engine::Camera::main();
        for (float v = 0.05f; v < 1.0f; v += 0.05f)
            for (float u = 0.05f; u < 1.0f; u += 0.05f) {
                glm::vec2 p = f.ToScreen(f.rectMin + f.rectSize * glm::vec2(u, v));
                auto hit = runtime->Service<engine::PhysicsWorld>().Raycast(
                    camera->ScreenPointToRay(glm::vec3(p, 0.0f)), 200.0f,
                    game::PhysicsLayersConfiguration::instance().BlockLayerMask());
                if (!hit) continue;
                if (block) *block = hit->collider->gameObject()->GetComponent<game::Block>();
                return p;
            }
        return std::nullopt;
    }
    // Takes allowed blocks that leave their floor standing until `done` says so.
    template <class Done>
    void PlayUntil(Done done, int maxMoves = 40) {
        for (int moves = 0; moves < maxMoves && state() == GameState::Gameplay && !done();
             ++moves) {
            auto safe = AllowedBlocks(true);
            if (safe.empty()) break;
            Press(ScreenPointOf(safe.front()));
            Settle();
        }
    }
};

TEST_F(ScreensPlayTest, ReThrowAndRestartTapsGoToTheirButtonsAndNeverPullABlock) {
    SaveCoins(50);
    Start({Level(DiceGameplayType::Reroll, 7)}, 8);
    runtime->Advance(0.5f);
    ASSERT_NE(hud(), nullptr);
    EXPECT_EQ(hud()->coinsText->text, "50");
    Press(ScreenPointOf(AllowedBlocks(true).front()));
    Settle();
    engine::Button* reroll = hud()->rerollButton.get();
    ASSERT_TRUE(reroll->gameObject()->activeInHierarchy()) << "offered once a die is used";
    ASSERT_TRUE(reroll->IsInteractable());

    const int before = BlocksStanding();
    const int coins = manager().Progress.coins;
    const int cost = game::GameplayConfiguration::instance().RerollCoinsCost;
    // The framing keeps the tower clear of the bottom bar, so no tap on the button can be
    // meant for a block; a double tap on it buys one throw and pulls nothing.
    EXPECT_FALSE(PointOverABlock(reroll)) << "the button covers the tower";
    const glm::vec2 at = CentreOf(reroll);
    // The second tap lands while the dispatcher is locked against it.
    Press(at);
    Press(at);
    Settle();
    EXPECT_EQ(BlocksStanding(), before);
    EXPECT_EQ(manager().Progress.coins, coins - cost) << "one purchase";
    EXPECT_EQ(rules()->AllDicesLeft.size(), rules()->AllDices.size()) << "a fresh throw";

    const int attempt = manager().Progress.levelAttemptNum;
    const glm::vec2 restart = CentreOf(hud()->restartButton.get());
    Press(restart);
    Press(restart);  // the question's panel covers the button: the second tap does nothing
    ASSERT_TRUE(hud()->RestartAsked());
    EXPECT_EQ(manager().Progress.levelAttemptNum, attempt) << "asked, not restarted";
    runtime->Advance(0.5f);  // the buttons' lock against a double tap has passed
    const glm::vec2 yes = CentreOf(hud()->restartYesButton.get());
    Press(yes);
    Press(yes);  // the old HUD fades out and takes no taps; the new level is not yet playable
    runtime->StepFrames(3);
    EXPECT_EQ(state(), GameState::Gameplay);
    EXPECT_EQ(manager().Progress.levelAttemptNum, attempt + 1) << "one restart";
    EXPECT_EQ(BlocksStanding(), tower()->GetStartNumberOfBlocks()) << "a whole new tower";
}

// Once a block is pulled, the restart asks first; declining keeps the level as it was, and no
// tap on the question reaches the tower under it. A level not yet touched restarts at once.
TEST_F(ScreensPlayTest, RestartAsksOnceTheLevelHasAPullAndDecliningKeepsTheLevel) {
    Start({Level(DiceGameplayType::Classic, 6)}, 3);
    runtime->Advance(0.5f);
    const int attempt = manager().Progress.levelAttemptNum;
    Press(CentreOf(hud()->restartButton.get()));
    runtime->StepFrames(2);
    EXPECT_EQ(manager().Progress.levelAttemptNum, attempt + 1) << "untouched: no question";
    Settle();

    Press(ScreenPointOf(AllowedBlocks(true).front()));
    Settle();
    const int standing = BlocksStanding();
    Press(CentreOf(hud()->restartButton.get()));
    ASSERT_TRUE(hud()->RestartAsked());
    // Every allowed block lies under the question's dim: a press on one pulls nothing.
    for (game::Block* block : AllowedBlocks()) Press(ScreenPointOf(block));
    Settle();
    EXPECT_EQ(BlocksStanding(), standing);
    EXPECT_TRUE(hud()->RestartAsked());
    Press(CentreOf(hud()->restartKeepButton.get()));
    EXPECT_FALSE(hud()->RestartAsked());
    EXPECT_EQ(state(), GameState::Gameplay);
    EXPECT_EQ(manager().Progress.levelAttemptNum, attempt + 1) << "declined: the same attempt";
    runtime->Advance(0.5f);  // the question has faded out
    Press(ScreenPointOf(AllowedBlocks(true).front()));
    Settle();
    EXPECT_EQ(BlocksStanding(), standing - 1) << "play goes on after declining";
}

TEST_F(ScreensPlayTest, TheTutorialsHandPointsWhereAPressTakesABlock) {
    Start({Level(DiceGameplayType::Reroll, 7)}, 5);
    runtime->Advance(3.5f);  // the hand has faded in
    auto* hand = engine::Scene::Active()->FindObjectOfType<game::TutorialHand>();
    ASSERT_NE(hand, nullptr);
    game::Block* target = hand->target();
    ASSERT_NE(target, nullptr);
    auto allowed = AllowedBlocks(true);
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), target), allowed.end())
        << "a block the dice allow, which the tower can lose";
    // The fingertip's point is on that block as the touch ray sees it.
    auto* rt = hand->GetComponent<engine::RectTransform>();
    glm::vec2 tip =
        rt->ComputeFrame(engine::Screen::width(), engine::Screen::height()).ToScreen({0.0f, 0.0f});
    EXPECT_NEAR(glm::length(tip - hand->pointedPixels()), 0.0f, 40.0f) << "bobbing near it";
    const int before = BlocksStanding();
    Press(hand->pointedPixels());
    EXPECT_EQ(BlocksStanding(), before - 1);
}

TEST_F(ScreensPlayTest, ADesignersLevelIsPlayedAtOnceWithoutTheTutorial) {
    // The first level of a fresh record would teach the game.
    struct Restore {
        ~Restore() { game::PlayerProgressHelper::KeepStoredRecord(false); }
    } restore;
    onWorldMade = [] { app::PlayOnlyLevel("Level_05"); };
    ruleCardsSeen = false;  // nothing stored before the designer's session
    Start({Level(DiceGameplayType::Reroll, 7)}, 5);
    auto* levels = engine::Scene::Active()->FindObjectOfType<game::LevelManager>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->CurrentLevelSO->name, "Level_05");
    runtime->Advance(3.5f);  // the tutorial's hand would have faded in by now
    EXPECT_EQ(engine::Scene::Active()->FindObjectOfType<game::TutorialHand>(), nullptr);
    EXPECT_EQ(engine::Scene::Active()->FindObjectOfType<game::TutorialManager>(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(game::PlayerProgressHelper::SaveFilePath()))
        << "the fresh record is not stored";
}

TEST_F(ScreensPlayTest, AWholeLevelPaysEveryBlockAndTheChestAndTheNextHudShowsIt) {
    Start({Level(DiceGameplayType::Classic, 5, /*unlock=*/0), Level(DiceGameplayType::Classic, 5)},
          4);
    const int start = BlocksStanding();
    PlayUntil([] { return false; });
    ASSERT_EQ(state(), GameState::GameOverWin);
    const int removed = start - BlocksStanding();
    const auto& tuning = game::GameplayConfiguration::instance();
    // The chest stands on the top floor left; its payout depends on that height only, and it
    // is paid at the win, when the chest is collected.
    const int chest =
        game::Treasure::Payout(tuning.TreasureCoins, tower()->treasure->currentFloorValue());
    const int paid = removed * tuning.BlockRemovedCoins + chest;
    EXPECT_EQ(manager().Progress.coins, paid);

    auto* win = Open<game::WinScreen>(GUIScreenType::GameoverWin);
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->levelText->text, "Level 1");
    EXPECT_EQ(win->paidText->text, "+" + std::to_string(paid));
    // The count won with the chest shut: no chest line, but what opening it would have paid.
    EXPECT_FALSE(win->chestText->gameObject()->activeInHierarchy());
    EXPECT_TRUE(win->missedChestText->gameObject()->activeInHierarchy());
    EXPECT_EQ(win->missedChestText->text,
              "Dig deeper to open the chest: it pays at least " +
                  std::to_string(game::Treasure::Payout(tuning.TreasureCoins, 0)) + "!");
    runtime->Advance(3.0f);  // the chest's coin flight
    EXPECT_EQ(manager().Progress.coins, paid);
    EXPECT_EQ(win->coinsText->text, std::to_string(manager().Progress.coins));
    auto saved = game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>();
    EXPECT_EQ(saved.coins, manager().Progress.coins) << "the payout is saved with it";

    Press(CentreOf(win->NextLevelButton.get()));
    runtime->StepFrames(3);
    ASSERT_EQ(state(), GameState::Gameplay);
    runtime->Step();
    EXPECT_EQ(hud()->levelText->text, "Level 2");
    EXPECT_EQ(hud()->coinsText->text, std::to_string(saved.coins));
}

// Re-throws bought during the level come off the win card's amount: it is the record's change
// from the level's start to the card, not what the level paid.
TEST_F(ScreensPlayTest, TheWinCardsAmountIsTheRecordsChangeOverTheLevel) {
    SaveCoins(20);
    Start({Level(DiceGameplayType::Reroll, 5, /*unlock=*/5), Level(DiceGameplayType::Reroll, 5)},
          8);
    for (int buy = 0; buy < 2; ++buy) {
        Press(ScreenPointOf(AllowedBlocks(true).front()));  // the button is offered once a die is used
        Settle();
        runtime->Advance(0.5f);
        engine::Button* reroll = hud()->rerollButton.get();
        ASSERT_TRUE(reroll->IsInteractable());
        Press(CentreOf(reroll));
        Settle();
    }
    runtime->Advance(1.0f);
    game::Treasure* chest = tower()->treasure.get();
    ASSERT_TRUE(chest && chest->isTreasureClickable);
    glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(chest->transform()->position());
    Press({at.x, at.y});
    ASSERT_EQ(state(), GameState::GameOverWin);
    auto* win = Open<game::WinScreen>(GUIScreenType::GameoverWin);
    ASSERT_NE(win, nullptr);
    const int change = manager().Progress.coins - 20;
    EXPECT_LT(change, manager().LevelCoinsPaid) << "two re-throws were bought";
    EXPECT_EQ(win->paidText->text, "+" + std::to_string(change));
    EXPECT_TRUE(win->chestText->gameObject()->activeInHierarchy()) << "the chest was opened";
    EXPECT_FALSE(win->missedChestText->gameObject()->activeInHierarchy());
}

// A tap on the open chest: the coins are in the record and the save file in that frame, the
// lid opens and the coins fly to the counter before the card comes; a tap during that shows
// the card at once with the coins counted in, and takes nothing else.
TEST_F(ScreensPlayTest, TheChestsShowNeverDelaysTheCreditAndATapSkipsIt) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "watched");
        SaveCoins(3);
        Start({Level(DiceGameplayType::Classic, 4, /*unlock=*/4),
               Level(DiceGameplayType::Classic, 4)});
        runtime->Advance(2.0f);  // the chest opens its lock
        game::Treasure* chest = tower()->treasure.get();
        ASSERT_TRUE(chest && chest->isTreasureClickable);
        const int payout = game::Treasure::Payout(
            game::GameplayConfiguration::instance().TreasureCoins, chest->currentFloorValue());
        glm::vec3 at = engine::Camera::main()->WorldToScreenPoint(chest->transform()->position());
        Press({at.x, at.y});
        ASSERT_EQ(state(), GameState::GameOverWin);
        auto* win = Open<game::WinScreen>(GUIScreenType::GameoverWin);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(manager().Progress.coins, 3 + payout) << "credited at the tap";
        EXPECT_EQ(game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>().coins,
                  3 + payout)
            << "and saved";
        EXPECT_FALSE(win->cardShown()) << "the chest's moment comes first";
        runtime->Step();
        EXPECT_EQ(chest->chestAnimator->currentState(), "Collect") << "the lid opens";
        runtime->Advance(0.5f);
        EXPECT_FALSE(win->cardShown());
        EXPECT_EQ(win->coinsText->text, "3") << "the coins are on their way";
        if (skip) {
            Press(CentreOf(win->skipShowButton.get()));
            EXPECT_TRUE(win->cardShown());
            EXPECT_EQ(win->coinsText->text, std::to_string(3 + payout));
            EXPECT_EQ(state(), GameState::GameOverWin) << "the tap only showed the card";
        } else {
            for (int i = 0; i < 600 && !win->cardShown(); ++i) runtime->Step();
            ASSERT_TRUE(win->cardShown()) << "the card follows the coins";
            EXPECT_EQ(win->coinsText->text, std::to_string(3 + payout)) << "they have landed";
        }
        runtime->Advance(0.5f);
        EXPECT_EQ(manager().Progress.coins, 3 + payout) << "paid once";
        EXPECT_TRUE(win->NextLevelButton->IsInteractable());
        runtime.reset();
        env.reset();
    }
}

TEST_F(ScreensPlayTest, AMovesCoinsAreInTheSaveFileOnceTheMoveEnds) {
    SaveCoins(5);
    Start({Level(DiceGameplayType::Reroll, 7)}, 8);
    int saves = 0;
    engine::FileWrites::SetListener([&](const std::filesystem::path& file) {
        if (file.filename() == game::PlayerProgressHelper::kFileName) ++saves;
    });
    const int pay = game::GameplayConfiguration::instance().BlockRemovedCoins;
    for (int move = 1; move <= 2; ++move) {
        SCOPED_TRACE(move);
        Press(ScreenPointOf(AllowedBlocks(true).front()));
        Settle();
        auto saved = game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>();
        EXPECT_EQ(saved.coins, 5 + move * pay) << "a reload or a killed process keeps them";
        EXPECT_EQ(saves, move) << "one save a move";
    }
    engine::FileWrites::SetListener(nullptr);
}

TEST_F(ScreensPlayTest, NextLevelSoonAfterTheChestTapKeepsTheChestsCoins) {
    for (float after : {0.1f, 0.3f, 0.6f, 1.2f}) {
        SCOPED_TRACE("NEXT LEVEL " + std::to_string(after) + " s after the chest tap");
        SaveCoins(3);
        Start({Level(DiceGameplayType::Classic, 4, /*unlock=*/4),
               Level(DiceGameplayType::Classic, 4)});
        runtime->Advance(2.0f);  // the chest opens its lock
        game::Treasure* chest = tower()->treasure.get();
        ASSERT_TRUE(chest && chest->isTreasureClickable);
        const int payout = game::Treasure::Payout(
            game::GameplayConfiguration::instance().TreasureCoins, chest->currentFloorValue());
        glm::vec3 screen =
            engine::Camera::main()->WorldToScreenPoint(chest->transform()->position());
        Press({screen.x, screen.y});
        ASSERT_EQ(state(), GameState::GameOverWin);
        auto* win = Open<game::WinScreen>(GUIScreenType::GameoverWin);
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->chestText->text, "The chest paid " + std::to_string(payout) + " of them!");

        runtime->Advance(after);
        if (!win->cardShown()) {
            // The card waits for the chest's coins; a tap shows it, and NEXT LEVEL comes as
            // soon as the taps' lock against a double tap lets it.
            Press(CentreOf(win->NextLevelButton.get()));
            ASSERT_TRUE(win->cardShown());
            runtime->Advance(0.35f);
        }
        Press(CentreOf(win->NextLevelButton.get()));
        runtime->StepFrames(3);
        EXPECT_EQ(state(), GameState::Gameplay) << "the next level";
        EXPECT_EQ(manager().Progress.coins, 3 + payout);
        auto saved = game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>();
        EXPECT_EQ(saved.coins, 3 + payout);
        EXPECT_EQ(saved.Level, 1);
        runtime->Advance(3.0f);  // the chest's late message finds no win screen
        EXPECT_EQ(manager().Progress.coins, 3 + payout) << "paid once";
        EXPECT_EQ(hud()->coinsText->text, std::to_string(3 + payout));
        runtime.reset();
        env.reset();
    }
}

}  // namespace
