// The rule card's template: its tree is Templates/RuleCardScreen.json; this file reads the
// card's texts per rule set ("ruleCardScreen") and binds its component to the named nodes.
#include <string>

#include "app/shared/screen_templates.h"
#include "app/shared/template_recipes.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/gui/rule_card_screen.h"

namespace app {

namespace {

// Reads both rule sets' texts up front and returns a maker that copies them into a new card.
engine::UiComponentMaker ReadCard(const engine::JsonAsset& a, const engine::UiTemplateLoad&) {
    // Refusing other names turns a misspelt key into an error instead of a text that silently
    // stays unset.
    engine::UiTemplateLoad::RefuseUnknownFields(
        a, {"rerollTitle", "rerollText", "doubleCodingTitle", "doubleCodingText"});
    game::RuleCardScreen::Texts reroll, doubleCoding;
    a.Read("rerollTitle", reroll.title);
    a.Read("rerollText", reroll.body);
    a.Read("doubleCodingTitle", doubleCoding.title);
    a.Read("doubleCodingText", doubleCoding.body);
    // Captured by value, because the maker runs after this function has returned and its locals
    // are gone.
    return [reroll, doubleCoding](engine::GameObject& node, const engine::UiBuilt&) {
        auto* card = node.AddComponent<game::RuleCardScreen>();
        card->reroll = reroll;
        card->doubleCoding = doubleCoding;
    };
}

}  // namespace

void RegisterRuleCardScreen() {
    engine::UiTemplateKinds kinds = ScreenKinds();
    // The kind must be known before the file is loaded, as the tree refers to it by this name.
    kinds.Add<game::RuleCardScreen>("ruleCardScreen", ReadCard);
    auto screen = LoadScreenTemplate("RuleCardScreen", kinds);
    // Checks the component and the three nodes the recipe binds, so a broken tree is found at
    // registration.
    screen->Require<game::RuleCardScreen>("RuleCardScreen");
    screen->Require<engine::Label>("TitleText");
    screen->Require<engine::Label>("BodyText");
    screen->Require<engine::Button>("RuleCardCloseButton");

    engine::Templates::Register("RuleCardScreen", [screen](engine::GameObject& root) {
        engine::UiBuilt built = screen->Build(root);
        // The component was added by ReadCard's maker during Build, so it can be fetched only
        // after that call.
        auto* card = root.GetComponent<game::RuleCardScreen>();
        card->titleText = built.Get<engine::Label>("TitleText");
        card->bodyText = built.Get<engine::Label>("BodyText");
        card->closeButton = built.Get<engine::Button>("RuleCardCloseButton");
    });
}

}  // namespace app
