// The settings panel's template: its tree is Templates/SettingsScreen.json; this file binds the
// panel's component ("settingsScreen": the toggles' texts and colours) and each toggle
// (<Name>Toggle: Music, Sound, Haptics, Motion, TextSize) to its state label (<Name>State)
// and pill (<Name>Pill); the language row ("languageChoice" on LanguageToggle) to its button
// and the label with the language's name.
#include <string>

#include "app/recipes/screen_templates.h"
#include "app/recipes/template_recipes.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/gui/language_choice.h"
#include "game/gui/settings_screen.h"

namespace app {

void RegisterSettingsScreen() {
    using game::SettingsScreen;
    engine::UiTemplateKinds kinds = ScreenKinds();
    kinds.AddPlain<game::LanguageChoice>("languageChoice");
    RegisterScreen<SettingsScreen>(
        {"SettingsScreen",
         "settingsScreen",
         {},
         [](engine::GameObject& root, const engine::UiBuilt& built) {
             auto* panel = root.GetComponent<SettingsScreen>();
             const std::pair<const char*, SettingsScreen::Toggle*> toggles[] = {
                 {"Music", &panel->music},
                 {"Sound", &panel->sound},
                 {"Haptics", &panel->haptics},
                 {"Motion", &panel->reducedMotion},
                 {"TextSize", &panel->largerText}};
             for (const auto& [name, toggle] : toggles) {
                 const std::string node = name;
                 toggle->button = built.Get<engine::Button>(node + "Toggle");
                 toggle->state = built.Get<engine::Label>(node + "State");
                 toggle->pill = built.Get<engine::UiImage>(node + "Pill");
             }
             if (auto* choice = built.Get<game::LanguageChoice>("LanguageToggle")) {
                 choice->button = built.Get<engine::Button>("LanguageToggle");
                 choice->name = built.Get<engine::Label>("LanguageName");
             }
         }},
        kinds);
}

}  // namespace app
