/*
 * Runs start-up registration in a fixed order: string tables first, then the world templates, the
 * screens and the keyboard focus look; an exception from one step skips the rest.
 */
#include "app/recipes/game_templates.h"

#include "app/recipes/keyboard_focus_look.h"
#include "app/recipes/screen_templates.h"
#include "app/recipes/template_recipes.h"

namespace app {

void RegisterGameTemplates() {
    LoadTexts();
    RegisterBlock();
    RegisterTower();
    RegisterChest();
    RegisterGameplayScreen();
    RegisterWinScreen();
    RegisterLoseScreen();
    RegisterTutorialScreen();
    RegisterRuleCardScreen();
    RegisterSettingsScreen();
    RegisterKeyboardFocusLook();
}

}  // namespace app
