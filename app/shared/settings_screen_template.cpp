// The settings panel's template: its tree is Templates/SettingsScreen.json; this file reads the
// panel's own values ("settingsScreen": the toggles' texts and colours) and binds each toggle
// (<Name>Toggle) to its state label (<Name>State) and pill (<Name>Pill).
#include "app/shared/screen_templates.h"
#include "app/shared/template_recipes.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/gui/settings_screen.h"

namespace app {

namespace {

// The order matters: the recipe below pairs these names by index with the panel's music, sound and
// haptics toggles.
constexpr const char* kToggles[] = {"Music", "Sound", "Haptics"};

// Reads the texts and colours once; the returned maker holds copies and gives them to the panel it
// adds.
engine::UiComponentMaker ReadSettings(const engine::JsonAsset& a, const engine::UiTemplateLoad&) {
    engine::UiTemplateLoad::RefuseUnknownFields(a, {"onText", "offText", "onColor", "offColor"});
    // Defaults for both states, set before the reads so that a file may leave a key out.
    std::string on = "ON", off = "OFF";
    glm::vec4 onColor{0.18f, 0.68f, 0.37f, 1.0f}, offColor{0.54f, 0.58f, 0.65f, 1.0f};
    a.Read("onText", on);
    a.Read("offText", off);
    a.Read("onColor", onColor);
    a.Read("offColor", offColor);
    return [on, off, onColor, offColor](engine::GameObject& node, const engine::UiBuilt&) {
        auto* panel = node.AddComponent<game::SettingsScreen>();
        panel->onText = on;
        panel->offText = off;
        panel->onColor = onColor;
        panel->offColor = offColor;
    };
}

}  // namespace

// Checks the nodes of the three toggles at registration, then registers a recipe that binds them
// in each panel it builds.
void RegisterSettingsScreen() {
    engine::UiTemplateKinds kinds = ScreenKinds();
    kinds.Add<game::SettingsScreen>("settingsScreen", ReadSettings);
    auto screen = LoadScreenTemplate("SettingsScreen", kinds);
    screen->Require<game::SettingsScreen>("SettingsScreen");
    // Copied into a std::string so that a suffix can be added with +. "Music" asks for the nodes
    // MusicToggle, MusicState and MusicPill.
    for (const std::string name : kToggles) {
        screen->Require<engine::Button>(name + "Toggle");
        screen->Require<engine::Label>(name + "State");
        screen->Require<engine::UiImage>(name + "Pill");
    }
    // Required but not bound in the recipe, so the tree must have this button even though the
    // panel gets no pointer to it from here.
    screen->Require<engine::Button>("SettingsClose");

    engine::Templates::Register("SettingsScreen", [screen](engine::GameObject& root) {
        engine::UiBuilt built = screen->Build(root);
        auto* panel = root.GetComponent<game::SettingsScreen>();
        // Must follow the order of kToggles. Index 1, for example, takes "Sound" and fills
        // panel->sound from SoundToggle, SoundState and SoundPill. A new toggle needs an entry in
        // both arrays and a higher loop bound.
        game::SettingsScreen::Toggle* toggles[] = {&panel->music, &panel->sound, &panel->haptics};
        for (int i = 0; i < 3; ++i) {
            const std::string name = kToggles[i];
            toggles[i]->button = built.Get<engine::Button>(name + "Toggle");
            toggles[i]->state = built.Get<engine::Label>(name + "State");
            toggles[i]->pill = built.Get<engine::UiImage>(name + "Pill");
        }
    });
}

}  // namespace app
