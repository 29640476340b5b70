// A move that brings the tower down, played through the real input path: the throw its last
// die makes is held back, no die shows over the collapse, and the lose screen waits for the
// collapse to play before it opens.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/game_manager.h"
#include "game/core/gui_configuration.h"
#include "game/core/bus.h"
#include "game/dice/dice.h"
#include "game/dice/dice_box_throw.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/level/block.h"
#include "game/rules/gameplay_dice.h"
#include "play/play_world.h"

namespace {

using game::DiceGameplayType;
using game::GameState;

class ThrowCounter : public engine::Component {
  public:
    int throws = 0;

  protected:
    void OnEnable() override {
        subscriptions_.Add<game::Message::OnSetDices>(this, &ThrowCounter::OnSetDices);
    }
    void OnDisable() override { subscriptions_.Clear(); }

  private:
    void OnSetDices(int, game::BlockDataList, game::BlockDataList) { ++throws; }
    game::BusSubscriptions subscriptions_;
};

class FallSeenTest : public test_support::PlayWorld {
  protected:
    bool LoseScreenOpen() const {
        for (const auto& screen : game::GUIManager::instance().AllOpenedUIScreens)
            if (screen && screen->GUIScreenType == game::GUIScreenType::GameoverLose) return true;
        return false;
    }
    int DiceShown() const {
        int shown = 0;
        auto* thrower = engine::Scene::Active()->FindObjectOfType<game::DiceBoxThrow>();
        for (const auto& die : thrower->dices)
            if (die && die->gameObject()->activeSelf()) ++shown;
        return shown;
    }
};

// Reroll dice name any block: safe pulls until the throw's last die names a block whose floor
// it would leave unsupported, then that pull.
TEST_F(FallSeenTest, TheLastDiesFatalPullThrowsNothingOverTheCollapseAndTheCardWaits) {
    Start({Level(DiceGameplayType::Reroll, 6, /*unlock=*/0)}, 5);
    ThrowCounter* counter = engine::CreateGameObject("Counter")->AddComponent<ThrowCounter>();
    bool fatalPulled = false;
    int throwsBefore = 0;
    for (int move = 0; move < 40 && state() == GameState::Gameplay && !fatalPulled; ++move) {
        const bool lastDie = rules()->AllDicesLeft.size() == 1;
        auto fatal = AllowedBlocks(false);
        auto safe = AllowedBlocks(true);
        if (lastDie && !fatal.empty()) {
            throwsBefore = counter->throws;
            Press(ScreenPointOf(fatal.front()));
            fatalPulled = true;
        } else if (!safe.empty()) {
            Press(ScreenPointOf(safe.front()));
            Settle();
        } else {
            game::Bus<game::Message::OnManualReroll>::Broadcast();  // as the paid button does
            WaitForDice();
        }
    }
    ASSERT_TRUE(fatalPulled) << "seed 5 gives a fatal last die within 40 moves";
    EXPECT_EQ(counter->throws, throwsBefore + 1) << "the rules threw again at the pull";
    EXPECT_EQ(DiceShown(), 0) << "the throw the pull made waits for the fall check";
    EXPECT_TRUE(manager().ThrowAnimInProgress) << "no tap is judged against unseen dice";

    const float delay = game::GUIConfiguration::instance().losePanelDelay;
    ASSERT_GT(delay, 1.0f);
    for (int i = 0; i < 120 && state() == GameState::Gameplay; ++i) runtime->Step();
    ASSERT_EQ(state(), GameState::GameOverLose);
    runtime->Advance(delay - 0.1f);
    EXPECT_FALSE(LoseScreenOpen()) << "the collapse plays first";
    EXPECT_EQ(DiceShown(), 0) << "no die over the collapse";
    runtime->Advance(0.2f);
    EXPECT_TRUE(LoseScreenOpen());
    EXPECT_FALSE(manager().ThrowAnimInProgress);
}

// A restart from the HUD passes through the lost state without a fall: no wait, and a
// pending lose screen never opens over the new level.
TEST_F(FallSeenTest, ARestartOpensNoLoseScreen) {
    Start({Level(DiceGameplayType::Classic, 5)});
    manager().RestartLevel();
    for (int i = 0; i < 240; ++i) runtime->Step();
    EXPECT_EQ(state(), GameState::Gameplay);
    EXPECT_FALSE(LoseScreenOpen());
}

}  // namespace
