// The win and lose screens: the chest's payout table, the chest's coins (paid at its collect)
// flying in with one coin particle per coin, the texts of the level just played and of what it
// paid, the lose card of each kind of loss, the buttons that start the next level or replay the
// lost one, and a payout message that comes after the win screen is gone.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_particle_emitter.h"
#include "game/core/game_manager.h"
#include "game/core/bus.h"
#include "game/core/player_progress_helper.h"
#include "game/gui/gameplay_screen.h"
#include "game/gui/lose_screen.h"
#include "game/gui/screens_world.h"
#include "game/gui/win_screen.h"
#include "game/physics/treasure.h"

namespace {

using game::GameState;
using game::GUIScreenType;
using game::LoseScreen;
using game::WinScreen;

// Adds to ScreensWorld the two end screens, the payout message and a look at the saved record.
// win() and lose() give null once their screen starts to close, so fetch them again after a press.
class WinLoseScreenTest : public test_support::ScreensWorld {
  protected:
    WinScreen* win() const { return ScreenComponent<WinScreen>(GUIScreenType::GameoverWin); }
    LoseScreen* lose() const { return ScreenComponent<LoseScreen>(GUIScreenType::GameoverLose); }
    void PayOut(int winFloor, engine::Ref<engine::Transform> from = nullptr) {
        game::Bus<game::Message::OnTreasureCoins>::Broadcast(from, winFloor);
    }
    // Reads the stored record and not the manager's copy in memory, so it shows what was really
    // saved.
    int SavedCoins() const {
        return game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>().coins;
    }
};

TEST(ChestPayout, TreasureCoinsLessFiveAFloorAndNeverBelowTen) {
    struct Case {
        int treasureCoins, winFloor, payout;
    };
    // Floor 4 gives 100 - 5 * 4 = 80, and floor 18 gives exactly 10. Floors 20 and 30 would give 0
    // and -50 and are raised to 10. The minimum also holds when the chest is worth less than that:
    // 5 coins on floor 0 pay 10.
    for (Case c : {Case{100, 4, 80}, Case{100, 18, 10}, Case{100, 20, 10}, Case{100, 30, 10},
                   Case{50, 0, 50}, Case{5, 0, 10}})
        EXPECT_EQ(game::Treasure::Payout(c.treasureCoins, c.winFloor), c.payout)
            << c.treasureCoins << " coins, floor " << c.winFloor;
}

TEST_F(WinLoseScreenTest, TheWinCardSaysWhatTheLevelPaidAndTheChestsCoinsFlyIn) {
    Start(0, 4);
    manager().PayCoins(3);   // three pulled blocks
    manager().PayChest(80);  // the chest, collected at the win
    // 4 at the start + 3 for the blocks + 80 from the chest.
    EXPECT_EQ(SavedCoins(), 87) << "paid and saved before any coin has flown";
    manager().OnLevelWin();
    ASSERT_NE(win(), nullptr);
    EXPECT_EQ(win()->levelText->text, "Level 1") << "made before the level number advances";
    // 3 + 80: the coins held before the level are not part of it.
    EXPECT_EQ(win()->paidText->text, "+83");
    EXPECT_EQ(win()->chestText->text, "The chest paid 80 of them!");
    EXPECT_TRUE(win()->chestText->gameObject()->activeInHierarchy());
    // 87 less the 80 still to fly in.
    EXPECT_EQ(win()->coinsText->text, "7") << "the chest's coins arrive with their flight";
    EXPECT_EQ(manager().Progress.Level, 1);
    runtime->Advance(0.5f);

    engine::GameObject* chest = runtime->scene().CreateGameObject("CoinsSpawn");
    // The message carries the floor and not an amount. Floor 4 with the tuning's 100 coins gives
    // 80 again, so the flight matches what PayChest has already paid.
    PayOut(4, chest->transform());
    EXPECT_EQ(manager().Progress.coins, 87) << "the flight pays nothing more";
    engine::UiParticleEmitter* flight = win()->coinPI.get();
    ASSERT_EQ(flight->bursts.size(), 1u);
    EXPECT_EQ(flight->bursts[0].count, 80);
    EXPECT_FLOAT_EQ(flight->bursts[0].time, 0.3f);
    EXPECT_EQ(flight->emissionOrigin.get(), chest->transform());
    // Stops at 0.25 s, before the burst; the next 0.1 s leads past its 0.3 s.
    runtime->Advance(0.25f);
    EXPECT_EQ(flight->particleCount(), 0) << "the burst waits 0.3 s";
    runtime->Advance(0.1f);
    EXPECT_EQ(flight->particleCount(), 80);
    // All 80 particles are out but the counter has not moved: it goes up as coins arrive, not as
    // they leave.
    EXPECT_EQ(win()->coinsText->text, "7");
    runtime->Advance(2.0f);
    EXPECT_EQ(win()->coinsText->text, "87");
    EXPECT_EQ(SavedCoins(), 87);
    EXPECT_TRUE(log->Lines("OnCoinUpdate").empty()) << "the win screen refreshes only itself";
}

TEST_F(WinLoseScreenTest, AWinWithoutAChestSaysNothingOfAChest) {
    Start(0, 0);
    manager().PayCoins(2);
    manager().OnLevelWin();
    ASSERT_NE(win(), nullptr);
    EXPECT_EQ(win()->paidText->text, "+2");
    EXPECT_FALSE(win()->chestText->gameObject()->activeInHierarchy());
    // With no chest there is no flight to wait for, so the counter shows the full total at once.
    EXPECT_EQ(win()->coinsText->text, "2");
}

TEST_F(WinLoseScreenTest, TheNextLevelButtonStartsTheLevelAfterTheOneWon) {
    Start(0, 0);
    manager().OnLevelWin();
    runtime->Advance(0.5f);
    // Drops the states passed through on the way here, so the press must account for the one line
    // that follows.
    log->lines.clear();
    // One press is enough because there is no chest's show to skip.
    PressCentreOf(win()->NextLevelButton.get());
    EXPECT_EQ(log->Lines("PreGameStateChange"),
              (std::vector<std::string>{"PreGameStateChange(PreGameplay)"}));
    EXPECT_EQ(Screen(GUIScreenType::GameoverWin), nullptr) << "closing";
    runtime->StepFrames(2);
    EXPECT_EQ(state(), GameState::Gameplay);
    auto* hud = ScreenComponent<game::GameplayScreen>(GUIScreenType::Gameplay);
    ASSERT_NE(hud, nullptr);
    // The win moved the level from 0 to 1, and the screens show it counted from 1.
    EXPECT_EQ(hud->levelText->text, "Level 2");
}

TEST_F(WinLoseScreenTest, TheLoseScreenShowsTheLevelLostAndItsButtonReplaysIt) {
    Start(3, 12);
    // No kind of loss is given, and the default shows the card of a fallen tower.
    manager().OnLevelLose(false);
    ASSERT_NE(lose(), nullptr);
    EXPECT_EQ(lose()->levelText->text, "Level 4");
    EXPECT_EQ(lose()->coinsText->text, "12");
    EXPECT_TRUE(lose()->fellTitle->activeInHierarchy()) << "a fallen tower's title and hint";
    EXPECT_TRUE(lose()->fellHint->activeInHierarchy());
    EXPECT_FALSE(lose()->noMoveTitle->activeInHierarchy());
    EXPECT_FALSE(lose()->noMoveHint->activeInHierarchy());
    EXPECT_EQ(manager().Progress.levelAttemptNum, 2);
    runtime->Advance(0.5f);
    log->lines.clear();
    PressCentreOf(lose()->restartButton.get());
    EXPECT_EQ(log->Lines("PreGameStateChange"),
              (std::vector<std::string>{"PreGameStateChange(PreGameplay)"}));
    runtime->StepFrames(2);
    EXPECT_EQ(state(), GameState::Gameplay);
    EXPECT_EQ(manager().Progress.Level, 3);
    // Still the 2 seen right after the loss, so the replay does not count a second time.
    EXPECT_EQ(manager().Progress.levelAttemptNum, 2) << "the loss counted the attempt";
}

TEST_F(WinLoseScreenTest, ADeadEndOfTheDiceHasItsOwnTitleAndHint) {
    Start(2, 5);
    manager().OnLevelLose(false, game::LevelLoss::NoMoveLeft);
    ASSERT_NE(lose(), nullptr);
    EXPECT_FALSE(lose()->fellTitle->activeInHierarchy()) << "nothing fell";
    EXPECT_FALSE(lose()->fellHint->activeInHierarchy());
    EXPECT_TRUE(lose()->noMoveTitle->activeInHierarchy());
    EXPECT_TRUE(lose()->noMoveHint->activeInHierarchy());
    EXPECT_EQ(lose()->noMoveTitle->GetComponent<engine::Label>()->text, "NO MOVE LEFT!");
}

TEST_F(WinLoseScreenTest, APayoutMessageAfterTheWinScreenIsGoneKeepsTheChestsCoins) {
    Start(0, 20);
    // Paid straight through the manager: 20 + 10 = 30, the total that must still stand at the end.
    manager().PayChest(10);
    manager().OnLevelWin();
    runtime->Advance(0.5f);
    PressCentreOf(win()->NextLevelButton.get());  // the chest's show is skipped: the card comes
    runtime->Advance(0.5f);
    // The first press only ended the show and left the screen open; it takes the second one to
    // start the next level.
    ASSERT_TRUE(win()->cardShown());
    PressCentreOf(win()->NextLevelButton.get());
    runtime->Advance(1.0f);  // the win screen has faded out and gone
    // Count also sees screens that are fading out, so 0 means the object itself is gone.
    ASSERT_EQ(Count<WinScreen>(), 0);
    // Floor 2 would be worth 100 - 5 * 2 = 90 coins, not the 10 already paid, so a second payment
    // would show clearly in the totals below.
    PayOut(2);
    runtime->Advance(2.0f);
    EXPECT_EQ(manager().Progress.coins, 30) << "paid at the collect, once";
    EXPECT_EQ(SavedCoins(), 30);
    EXPECT_EQ(manager().Progress.Level, 1);
    auto* hud = ScreenComponent<game::GameplayScreen>(GUIScreenType::Gameplay);
    ASSERT_NE(hud, nullptr);
    // The HUD of the next level shows the chest's coins too, though their flight was never seen.
    EXPECT_EQ(hud->coinsText->text, "30");
}

}  // namespace
