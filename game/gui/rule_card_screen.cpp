/*
 * Hooks the close button, tells from the rule set's own data whether it has a card, and sets the
 * labels to the matching pair of texts.
 */
#include "game/gui/rule_card_screen.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/gui/gui_manager.h"
#include "game/model/rule_set.h"

namespace game {

void RuleCardScreen::Awake() {
    if (engine::Button* b = closeButton.get())
        b->onClick.AddListener(
            [] { GUIManager::instance().RemoveGUIScreen(GUIScreenType::RuleCard); });
}

bool RuleCardScreen::HasCard(DiceGameplayType type) {
    const RuleSet* rules = FindRuleSet(type);
    return rules && !rules->ruleCard.empty();
}

void RuleCardScreen::Show(DiceGameplayType type) {
    // Every type other than DoubleCoding gets the re-throw texts, so callers ask HasCard first.
    const bool doubleCoding = type == DiceGameplayType::DoubleCoding;
    if (engine::Label* l = titleText.get()) l->SetKey(doubleCoding ? doubleCodingTitle : rerollTitle);
    if (engine::Label* l = bodyText.get()) l->SetKey(doubleCoding ? doubleCodingText : rerollText);
}

}  // namespace game
