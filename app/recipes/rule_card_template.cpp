// The rule card's template: its tree is Templates/RuleCardScreen.json; this file binds the
// card's component ("ruleCardScreen", with its texts per rule set) to the named nodes.
#include "app/recipes/screen_templates.h"
#include "app/recipes/template_recipes.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/gui/rule_card_screen.h"

namespace app {

void RegisterRuleCardScreen() {
    using game::RuleCardScreen;
    RegisterScreen<RuleCardScreen>({"RuleCardScreen",
                                    "ruleCardScreen",
                                    {{"TitleText", &RuleCardScreen::titleText},
                                     {"BodyText", &RuleCardScreen::bodyText},
                                     {"RuleCardCloseButton", &RuleCardScreen::closeButton}}});
}

}  // namespace app
