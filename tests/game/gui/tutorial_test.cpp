// The first level's tutorial: the overlay steps through its hints as blocks are removed,
// starts again on a retry, is gone for good once a later level is played, shows the hand 3 s
// after it opens whatever happened meanwhile, and asks for the re-throw button before the HUD
// has paid for the removal that asks.
#include <gtest/gtest.h>

#include <array>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/core/game_manager.h"
#include "game/core/bus.h"
#include "game/gui/gameplay_screen.h"
#include "game/gui/screens_world.h"
#include "game/gui/tutorial_manager.h"
#include "game/gui/tutorial_screen.h"

namespace {

using game::GameState;
using game::GUIScreenType;
using game::TutorialManager;
using game::TutorialScreen;

// Alphas of hint 1, hint 2, hint 3 and the hand.
using Panels = std::array<float, 4>;

class TutorialTest : public test_support::ScreensWorld {
  protected:
    void SetUp() override {
        ScreensWorld::SetUp();
        withTutorial = true;
    }
    TutorialScreen* overlay() const {
        return ScreenComponent<TutorialScreen>(GUIScreenType::Tutorial);
    }
    TutorialManager* tutorial() const {
        return runtime->scene().FindObjectOfType<TutorialManager>();
    }
    Panels Alphas() const {
        TutorialScreen* o = overlay();
        return {o->Tutorial1->alpha, o->Tutorial2->alpha, o->Tutorial3->alpha, o->HandPanel->alpha};
    }
    void Remove() {
        RemoveBlock();
        runtime->Advance(0.5f);  // every fade is done
    }
};

TEST_F(TutorialTest, TheFirstLevelsHintsFollowTheRemovalCount) {
    Start(0);
    ASSERT_NE(overlay(), nullptr);
    runtime->Advance(3.5f);
    EXPECT_EQ(Alphas(), (Panels{1, 0, 0, 1})) << "hint 1 and, 3 s later, the hand";
    const Panels after[] = {
        {1, 0, 0, 0},  // 1: the hand goes
        {1, 0, 0, 0},  // 2
        {0, 0, 0, 0},  // 3: hint 1 goes
        {0, 1, 0, 0},  // 4: hint 2 comes
        {0, 0, 0, 0},  // 5: hint 2 goes
        {0, 0, 0, 0},  // 6: hint 3 waits for an open chest (there is none here)
        {0, 0, 0, 0},  // 7: hint 3 goes
        {0, 0, 0, 0},  // 8 and on: nothing
        {0, 0, 0, 0},
    };
    for (size_t c = 0; c < std::size(after); ++c) {
        log->lines.clear();
        Remove();
        EXPECT_EQ(Alphas(), after[c]) << "after removal " << c + 1;
        EXPECT_EQ(log->Lines("OnRerollVisible").size(), c == 3 ? 1u : 0u)
            << "the re-throw request comes with the fourth";
        EXPECT_EQ(tutorial()->removalsCounted(), static_cast<int>(c + 1));
    }
}

TEST_F(TutorialTest, ARetryClosesTheOverlayAndStartsAgainAtHintOne) {
    Start(0);
    runtime->Advance(3.5f);
    for (int i = 0; i < 5; ++i) Remove();
    engine::Ref<TutorialScreen> first = overlay();
    manager().OnLevelLose(false);
    EXPECT_EQ(tutorial()->removalsCounted(), 0);
    EXPECT_EQ(overlay(), nullptr) << "closing";
    runtime->Advance(1.0f);
    EXPECT_FALSE(first) << "gone after its fade-out";

    manager().StartLevel();
    runtime->StepFrames(3);
    ASSERT_EQ(state(), GameState::Gameplay);
    ASSERT_NE(overlay(), nullptr);
    runtime->Advance(0.5f);
    EXPECT_EQ(Alphas(), (Panels{1, 0, 0, 0}));
    Remove();
    EXPECT_EQ(tutorial()->removalsCounted(), 1);
}

TEST_F(TutorialTest, ALaterLevelEndsTheTutorialForTheRun) {
    Start(0);
    manager().OnLevelWin();
    EXPECT_NE(tutorial(), nullptr);
    manager().StartLevel();
    runtime->StepFrames(3);
    ASSERT_EQ(state(), GameState::Gameplay);
    EXPECT_EQ(manager().Progress.Level, 1);
    EXPECT_EQ(tutorial(), nullptr);
    EXPECT_EQ(Count<TutorialManager>(), 0);
    EXPECT_EQ(overlay(), nullptr);

    Reset();
    Start(4);
    EXPECT_EQ(Count<TutorialManager>(), 0) << "never on a later level";
    EXPECT_EQ(Count<TutorialScreen>(), 0);
}

TEST_F(TutorialTest, TheHandFadesInThreeSecondsAfterOpeningEvenAfterTheFirstRemoval) {
    Start(0);
    runtime->Advance(1.0f);
    Remove();
    EXPECT_FLOAT_EQ(Alphas()[3], 0.0f);
    runtime->Advance(1.3f);  // 2.8 s since the overlay's first frame
    EXPECT_FLOAT_EQ(Alphas()[3], 0.0f);
    runtime->Advance(0.6f);
    EXPECT_FLOAT_EQ(Alphas()[3], 1.0f);
    runtime->Advance(5.0f);
    EXPECT_FLOAT_EQ(Alphas()[3], 1.0f) << "and it stays";
}

TEST_F(TutorialTest, TheReThrowRequestReachesTheHudBeforeItPaysForThatRemoval) {
    // 1 coin a removal: three removals in, the fourth's request sees 3 coins. A price of 4 is
    // covered once that removal is paid; a price of 5 is not, and the HUD must not count the
    // coin it has not paid yet.
    for (auto [price, shown] : {std::pair{4, true}, std::pair{5, false}}) {
        SCOPED_TRACE(price);
        Reset();
        tuning.RerollCoinsCost = price;
        Start(0, 0);
        auto* hud = ScreenComponent<game::GameplayScreen>(GUIScreenType::Gameplay);
        for (int i = 0; i < 3; ++i) Remove();
        ASSERT_EQ(manager().Progress.coins, 3);
        Remove();
        EXPECT_EQ(manager().Progress.coins, 4);
        EXPECT_EQ(hud->rerollButton->gameObject()->activeSelf(), shown);
    }
}

}  // namespace
