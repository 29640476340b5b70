// The HUD: its texts, one coin particle per coin paid for a removal, the re-throw button's
// interactable and first-level rules, a button that sells nothing by itself, the combo
// banners, the restart button, and what each HUD leaves behind.
#include "game/gui/gameplay_screen.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_particle_emitter.h"
#include "game/core/game_manager.h"
#include "game/core/bus.h"
#include "game/gui/screens_world.h"
#include "support/counting_haptics.h"

namespace {

using game::GameplayScreen;
using game::GUIScreenType;

// Each test builds its world with Start and then drives the HUD by bus messages, removals and
// presses, reading results from the widgets, the manager's progress and the log.
class GameplayScreenTest : public test_support::ScreensWorld {
  protected:
    // Looked up anew on each call, since Reset and a level restart replace the HUD. Keep no result
    // across either of them.
    GameplayScreen* hud() const { return ScreenComponent<GameplayScreen>(GUIScreenType::Gameplay); }
    bool RerollShown() const { return hud()->rerollButton->gameObject()->activeSelf(); }
    // Tests write Progress.coins directly, which refreshes nothing on the HUD, so this broadcast
    // must follow before the button's state is checked.
    void CoinsChanged() { game::Bus<game::Message::OnCoinUpdate>::Broadcast(false); }
    void ShowReroll() { game::Bus<game::Message::OnRerollVisible>::Broadcast(true); }
};

TEST_F(GameplayScreenTest, ShowsTheLevelNumberFromOneAndThePriceWithTheCoinIcon) {
    for (auto [level, shown] : {std::pair{0, "Level 1"}, std::pair{9, "Level 10"}}) {
        SCOPED_TRACE(level);
        // Both cases run inside one test, so the world of the first has to be cleared before the
        // second Start.
        Reset();
        Start(level);
        ASSERT_NE(hud(), nullptr);
        EXPECT_EQ(hud()->levelText->text, shown);
        EXPECT_EQ(hud()->rerollCoinsText->text, "30 <sprite=13>");
        EXPECT_EQ(hud()->subtractCoinsText->text, "-30");
        // The sprite tag in the price text is an index into this set. Index 13 needs at least 14
        // entries, and the assert stops the test before the read below could run past the end.
        ASSERT_GE(hud()->rerollCoinsText->spriteSet.size(), 14u);
        EXPECT_EQ(hud()->rerollCoinsText->spriteSet[13], "coin");
        EXPECT_FALSE(RerollShown()) << "the re-throw button starts hidden";
        EXPECT_FALSE(hud()->subtractCoinsGO->activeSelf());
    }
}

TEST_F(GameplayScreenTest, EveryRemovalPaysAtOnceAndFliesOneCoinPerCoinToTheCounter) {
    Start(0, 5);
    EXPECT_EQ(hud()->coinsText->text, "5");
    // The position is distinct in each coordinate, so the check on coinSpawnGO below shows that
    // the coin's origin moved to the removed block.
    RemoveBlock({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(manager().Progress.coins, 6) << "paid before any coin is seen";
    engine::UiParticleEmitter* flight = hud()->coinPI.get();
    ASSERT_EQ(flight->bursts.size(), 1u);
    EXPECT_EQ(flight->bursts[0].count, 1);
    EXPECT_EQ(flight->bursts[0].time, 0.0f);
    EXPECT_EQ(flight->emissionOrigin.get(), hud()->coinSpawnGO->transform());
    EXPECT_EQ(hud()->coinSpawnGO->transform()->position(), glm::vec3(1, 2, 3));
    // The removal only sets up the burst; the particle appears when a frame is stepped.
    runtime->Step();
    EXPECT_EQ(flight->particleCount(), 1);
    EXPECT_EQ(hud()->coinsText->text, "5") << "the counter waits for the coin";

    // A second removal before the first coin is home replaces the burst.
    tuning.BlockRemovedCoins = 3;
    // Start has already run, so the changed tuning is installed explicitly. The first-level test
    // changes its price before Start and needs no such call.
    game::GameplayConfiguration::SetInstance(tuning);
    RemoveBlock();
    EXPECT_EQ(flight->bursts.size(), 1u);
    EXPECT_EQ(flight->bursts[0].count, 3);
    EXPECT_EQ(manager().Progress.coins, 9);
    runtime->Step();
    // One coin still flying from the first burst plus three from the second: replacing the burst
    // leaves live particles alone.
    EXPECT_EQ(flight->particleCount(), 4);
    runtime->Advance(2.0f);
    EXPECT_EQ(flight->particleCount(), 0);
    EXPECT_EQ(hud()->coinsText->text, "9");
    // The whole list is compared, so a refresh per coin or per removal would fail here too.
    EXPECT_EQ(log->Lines("OnCoinUpdate"), (std::vector<std::string>{"OnCoinUpdate(1)"}))
        << "one refresh, after the last coin";
}

TEST_F(GameplayScreenTest, TheReThrowButtonTakesTapsExactlyWhileTheCoinsCoverItsPrice) {
    // One coin short of the price of 30, and on a level where the first-level rule does not hide
    // the button.
    Start(3, 29);
    ShowReroll();
    ASSERT_TRUE(RerollShown());
    EXPECT_FALSE(hud()->rerollButton->interactable);
    manager().Progress.coins = 30;
    EXPECT_FALSE(hud()->rerollButton->interactable) << "until the next refresh";
    CoinsChanged();
    EXPECT_TRUE(hud()->rerollButton->interactable);
    // Below the price again, to show that a refresh also turns the button off, not only on.
    manager().Progress.coins = 12;
    CoinsChanged();
    EXPECT_FALSE(hud()->rerollButton->interactable);
    game::Bus<game::Message::OnRerollVisible>::Broadcast(false);
    EXPECT_FALSE(RerollShown());
}

// With price 3 and pay 1, 1 coin on level 0 makes 2 and the button stays hidden, while 2 coins
// make 3 and it shows. Levels 1 and 7 show it even with 0 coins.
TEST_F(GameplayScreenTest, OnTheFirstLevelTheButtonShowsOnlyOnceThisRemovalsPayCoversIt) {
    struct Case {
        int level, coins;
        bool shown;
    };
    // Price 3, 1 coin per removal: the first level needs 2 coins before the removal is paid.
    for (Case c : {Case{0, 1, false}, Case{0, 2, true}, Case{0, 5, true}, Case{1, 0, true},
                   Case{7, 0, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", coins " + std::to_string(c.coins));
        Reset();
        tuning.RerollCoinsCost = 3;
        Start(c.level, c.coins);
        ShowReroll();
        EXPECT_EQ(RerollShown(), c.shown);
    }
}

// The HUD is a view: it sells only what the block selection flow's match sells (the purchase
// itself is played through the real scene in tests/play/move_result_play_test.cpp).
TEST_F(GameplayScreenTest, WithoutAMatchToSellFromTheButtonSellsNothing) {
    test_support::ScopedCountingHaptics haptics;
    // 30 coins cover the price and level 2 is past the first-level rule, so neither can be the
    // reason that nothing is sold.
    Start(2, 30);
    ShowReroll();
    runtime->Advance(0.5f);  // the HUD has faded in
    // Drops what was logged during the start, so that the check below sees only what the press
    // causes.
    log->lines.clear();
    PressCentreOf(hud()->rerollButton.get());
    EXPECT_EQ(manager().Progress.coins, 30);
    EXPECT_TRUE(log->Lines("OnManualReroll").empty());
    EXPECT_EQ(haptics.counts->lightTaps, 0);
    EXPECT_FALSE(hud()->subtractCoinsGO->activeSelf());
}

TEST_F(GameplayScreenTest, CombosShowInTheBannerOfTheirSize) {
    Start();
    struct Case {
        int combo;
        int banner;  // 0: none
    };
    // The cases sit on both sides of each threshold: 2 to 4 use the first banner, 5 to 9 the
    // second, 10 and above the third, and below 2 there is none.
    const Case cases[] = {{1, 0}, {0, 0}, {2, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {25, 3}};
    for (Case c : cases) {
        SCOPED_TRACE(c.combo);
        // Puts more than comboResetTime between one combo and the next, so that each case starts
        // with no banner left over.
        runtime->Advance(hud()->comboResetTime + 0.1f);
        game::Bus<game::Message::OnCombo>::Broadcast(c.combo);
        engine::GameObject* banners[] = {hud()->comboGO1.get(), hud()->comboGO2.get(),
                                         hud()->comboGO3.get()};
        engine::Label* texts[] = {hud()->comboText1.get(), hud()->comboText2.get(),
                                  hud()->comboText3.get()};
        // All three banners are checked, so lighting two at once fails. The cases count banners
        // from 1 and b from 0: combo 5 expects only b = 1, and banner 0 matches no b, so every
        // banner must be off.
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(banners[b]->activeSelf(), c.banner == b + 1) << "banner " << b + 1;
            if (c.banner == b + 1) {
                EXPECT_EQ(texts[b]->text, "COMBO x" + std::to_string(c.combo));
            }
        }
        if (c.banner) {
            runtime->Advance(hud()->comboResetTime + 0.05f);
            EXPECT_FALSE(banners[c.banner - 1]->activeSelf()) << "gone after comboResetTime";
        }
    }
}

// The loss and the new start are both sent during the press, and Gameplay follows one frame later.
// The level stays at 4 while the attempt number reads 2.
TEST_F(GameplayScreenTest, TheRestartButtonGivesTheLevelUpAndStartsItAgain) {
    Start(4);
    runtime->Advance(0.5f);
    log->lines.clear();
    PressCentreOf(hud()->restartButton.get());
    EXPECT_EQ(log->Lines("PreGameStateChange"),
              (std::vector<std::string>{"PreGameStateChange(GameOverLose)",
                                        "PreGameStateChange(PreGameplay)"}))
        << "both in the press's frame";
    EXPECT_EQ(manager().Progress.levelAttemptNum, 2);
    EXPECT_EQ(manager().Progress.Level, 4);
    runtime->Step();
    EXPECT_EQ(state(), game::GameState::Gameplay);
}

TEST_F(GameplayScreenTest, EachHudTakesItsCoinOriginWithItAndOnlyTheOpenOnePays) {
    Start(0, 0);
    for (int restart = 0; restart < 3; ++restart) {
        manager().RestartLevel();
        runtime->Step();  // the next Gameplay: a new HUD while the old one fades out
        runtime->Step();
        ASSERT_EQ(state(), game::GameState::Gameplay);
        // The old HUD must still be fading out when the block is removed, or the coin check below
        // would not prove that only one of the two pays. If both paid, the first round would end
        // with 2 coins instead of 1.
        EXPECT_EQ(Count<GameplayScreen>(), 2);
        RemoveBlock();
        EXPECT_EQ(manager().Progress.coins, restart + 1) << "the closing HUD pays nothing";
        // Long enough for the old HUD to be gone before the next restart; otherwise the next round
        // would count three.
        runtime->Advance(1.5f);
    }
    EXPECT_EQ(Count<GameplayScreen>(), 1);
    // After three restarts a coin origin that outlived its HUD would raise this count above 1.
    EXPECT_EQ(CountNamed("CoinSpawn"), 1) << "one origin per HUD, not one per level";
}

}  // namespace
