// The rule cards through the real game: the first level of a new rule set opens its card once,
// the record remembers it across a restart of the game, Classic has none, a save from before
// the cards still loads (and then shows each card once), and a card holds taps until closed.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/records/json.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_manager.h"
#include "game/core/player_progress.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/gui/rule_card_screen.h"
#include "play/play_world.h"

namespace {

using game::DiceGameplayType;
using game::GameState;

class RuleCardsTest : public test_support::PlayWorld {
  protected:
    void SetUp() override {
        PlayWorld::SetUp();
        ruleCardsSeen = false;
    }
    game::RuleCardScreen* card() const {
        for (const auto& screen : game::GUIManager::instance().AllOpenedUIScreens)
            if (screen && screen->GUIScreenType == game::GUIScreenType::RuleCard)
                return screen->GetComponent<game::RuleCardScreen>();
        return nullptr;
    }
    void Restart(std::vector<game::LevelSO> levels) {
        savedRecord = manager().Progress;
        runtime.reset();
        env.reset();
        Start(std::move(levels));
    }
};

TEST_F(RuleCardsTest, EachNewRuleSetIntroducesItselfOnceAcrossRestarts) {
    const std::vector<game::LevelSO> levels = {Level(DiceGameplayType::Classic, 5),
                                               Level(DiceGameplayType::Reroll, 5),
                                               Level(DiceGameplayType::Reroll, 5),
                                               Level(DiceGameplayType::DoubleCoding, 5)};
    Start(levels);
    EXPECT_EQ(card(), nullptr) << "Classic is the tutorial's";

    savedRecord = game::PlayerProgress{};
    savedRecord->Level = 1;
    runtime.reset();
    env.reset();
    Start(levels);
    ASSERT_NE(card(), nullptr) << "the first Reroll level";
    EXPECT_NE(card()->titleText->text.find("ANY BLOCK"), std::string::npos);
    const int standing = BlocksStanding();
    ASSERT_FALSE(AllowedBlocks().empty());
    // A block away from the card's button, so the tap can only go to the tower or the card.
    auto* buttonRect = card()->closeButton->GetComponent<engine::RectTransform>();
    const engine::UiFrame frame =
        buttonRect->ComputeFrame(engine::Screen::width(), engine::Screen::height());
    const glm::vec2 button = frame.ToScreen(frame.rectMin + frame.rectSize * 0.5f);
    glm::vec2 away = ScreenPointOf(AllowedBlocks().front());
    for (game::Block* block : AllowedBlocks())
        if (glm::distance(ScreenPointOf(block), button) > glm::distance(away, button))
            away = ScreenPointOf(block);
    Press(away);
    runtime->Advance(1.0f);
    EXPECT_EQ(BlocksStanding(), standing) << "no tap reaches the tower under the card";
    EXPECT_EQ(manager().Progress.seenRuleCards, 1 << int(DiceGameplayType::Reroll));
    ASSERT_NE(card(), nullptr);
    card()->closeButton->onClick.Invoke();
    runtime->Advance(1.0f);
    EXPECT_EQ(card(), nullptr);
    WaitForDice();
    Press(ScreenPointOf(AllowedBlocks().front()));
    EXPECT_EQ(BlocksStanding(), standing - 1) << "the tower takes taps again";

    Restart(levels);  // the game started again on the same level
    EXPECT_EQ(card(), nullptr) << "remembered in the save";
    manager().Progress.Level = 2;
    Restart(levels);
    EXPECT_EQ(card(), nullptr) << "a second Reroll level";
    manager().Progress.Level = 3;
    Restart(levels);
    ASSERT_NE(card(), nullptr) << "the first double-coding level";
    EXPECT_NE(card()->titleText->text.find("COLOUR"), std::string::npos);
    EXPECT_FALSE(card()->bodyText->text.empty());
}

TEST_F(RuleCardsTest, ASaveFromBeforeTheCardsLoadsAndShowsTheCard) {
    game::PlayerProgress old;
    game::ProgressFromJson(engine::Json::parse(R"({"Level": 1, "coins": 33,
        "globalLevelDoneCount": 1, "tutorialDone": true, "musicOn": true, "sfxOn": true,
        "hapticOn": true, "appQuitTime": 1.0e9, "finishedTutorials": 1,
        "levelAttemptNum": 2})"),
                           old);
    EXPECT_EQ(old.coins, 33);
    EXPECT_EQ(old.seenRuleCards, 0);
    savedRecord = old;
    Start({Level(DiceGameplayType::Classic, 5), Level(DiceGameplayType::Reroll, 5)});
    EXPECT_EQ(manager().Progress.coins, 33);
    EXPECT_NE(card(), nullptr);
}

}  // namespace
