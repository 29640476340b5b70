// The kinds of every screen file together, for the screen templates' schema: each screen's
// recipe adds its own kind; a key missing here fails the schema test on the shipped screens.
#include "app/recipes/screen_templates.h"
#include "game/gui/dead_end_line.h"
#include "game/gui/gameplay_screen.h"
#include "game/gui/language_choice.h"
#include "game/gui/lose_screen.h"
#include "game/gui/map_screen.h"
#include "game/gui/rule_card_screen.h"
#include "game/gui/screen_template_kinds.h"
#include "game/gui/settings_screen.h"
#include "game/gui/shop_screen.h"
#include "game/gui/trap_marks.h"
#include "game/gui/tutorial_screen.h"
#include "game/gui/win_screen.h"

namespace app {

// Builds one set that accepts every screen's components together, whereas a recipe adds only the
// kinds of its own file. The set comes in by value and is returned extended, so the caller's copy
// stays as it was. The keys repeat those in the recipes; a changed key has to change in both
// places.
engine::UiTemplateKinds WithEveryScreensKinds(engine::UiTemplateKinds kinds) {
    kinds.AddPlain<game::GameplayScreen>("gameplayScreen",
                                         "the HUD's own values (GameplayScreen.json)");
    // This and "trapMarks" are parts on the HUD's root, not screens, and match the two kinds
    // RegisterGameplayScreen adds. The second argument is a description, which the recipes leave
    // out.
    kinds.AddPlain<game::DeadEndLine>("deadEndLine",
                                      "the HUD's dead-end line: what it says for each way on");
    kinds.AddPlain<game::TrapMarks>(
        "trapMarks", "the HUD's warning badges over blocks whose pull loses at once");
    kinds.AddPlain<game::WinScreen>("winScreen", "the win screen (WinScreen.json)");
    kinds.AddPlain<game::LoseScreen>("loseScreen", "the lose screen (LoseScreen.json)");
    kinds.AddPlain<game::TutorialScreen>("tutorialScreen", "the tutorial (TutorialScreen.json)");
    kinds.AddPlain<game::RuleCardScreen>("ruleCardScreen",
                                         "the rule cards' texts (RuleCardScreen.json)");
    // Also a part and not a screen: the settings recipe adds it for the LanguageToggle node.
    kinds.AddPlain<game::LanguageChoice>(
        "languageChoice", "the settings' language row: shows the language, a tap picks the next");
    kinds.AddPlain<game::SettingsScreen>("settingsScreen",
                                         "the settings panel's toggles (SettingsScreen.json)");
    kinds.AddPlain<game::MapScreen>("mapScreen", "the level map's rows and texts (MapScreen.json)");
    kinds.AddPlain<game::ShopScreen>("shopScreen", "the shop's rows and texts (ShopScreen.json)");
    return kinds;
}

engine::Json ScreenTemplateSchema() {
#ifdef __EMSCRIPTEN__
    // The web build returns an empty object, so a caller there gets no rules to check against.
    return engine::Json::object();
#else
    // Starts from the game's plain kinds and not from ScreenKinds(), which would also load the
    // string tables and check the sprite sets against the atlas.
    return WithEveryScreensKinds(game::ScreenTemplateKinds()).Schema();
#endif
}

}  // namespace app
