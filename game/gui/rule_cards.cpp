/*
 * Keeps the level that OnLevelReady announces and, when the state is about to become Gameplay,
 * opens the card of its rule set unless the progress already has its bit. The level has to be
 * announced before that change, or no card opens.
 */
#include "game/gui/rule_cards.h"

#include "game/core/game_manager.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/gui/rule_card_screen.h"

namespace game {

void RuleCards::OnEnable() {
    subscriptions_.Add<Message::OnLevelReady>(this, &RuleCards::OnLevelReady);
    subscriptions_.Add<Message::PreGameStateChange>(this, &RuleCards::OnGameStatePreChange);
}

void RuleCards::OnDisable() {
    subscriptions_.Clear();
}

void RuleCards::OnLevelReady(LevelSOPtr _levelSO) {
    level_ = std::move(_levelSO);
}

void RuleCards::OnGameStatePreChange(GameState newGameState, GameState) {
    if (newGameState != GameState::Gameplay) {
        GUIManager::instance().RemoveGUIScreen(GUIScreenType::RuleCard);
        return;
    }
    if (!level_ || !RuleCardScreen::HasCard(level_->DiceGameplayType)) return;
    // One bit per rule set, by enum value: value 2 gives the mask 4.
    const int bit = 1 << static_cast<int>(level_->DiceGameplayType);
    GameManager& game = GameManager::instance();
    if (game.Progress.seenRuleCards & bit) return;
    GUIScreen* screen = GUIManager::instance().GetGUIScreen(GUIScreenType::RuleCard, true, true);
    RuleCardScreen* card = screen ? screen->GetComponent<RuleCardScreen>() : nullptr;
    // The bit is set only once the card is found and filled, so a failed opening is tried again.
    if (!card) return;
    card->Show(level_->DiceGameplayType);
    game.Progress.seenRuleCards |= bit;
    game.UpdateProgress();
}

}  // namespace game
