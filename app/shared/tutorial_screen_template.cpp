// The tutorial overlay's template: its tree is Templates/TutorialScreen.json; this file binds
// the overlay's component ("tutorialScreen") to its hint and hand panels.
#include "app/shared/screen_templates.h"
#include "app/shared/template_recipes.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas_group.h"
#include "game/gui/tutorial_screen.h"

namespace app {

void RegisterTutorialScreen() {
    engine::UiTemplateKinds kinds = ScreenKinds();
    kinds.Add<game::TutorialScreen>(
        "tutorialScreen", [](const engine::JsonAsset& a, const engine::UiTemplateLoad&) {
            // The component has no settings of its own: the list of known fields is empty, so a
            // field written for it in the JSON is refused.
            engine::UiTemplateLoad::RefuseUnknownFields(a, {});
            return engine::UiComponentMaker([](engine::GameObject& node, const engine::UiBuilt&) {
                node.AddComponent<game::TutorialScreen>();
            });
        });
    auto screen = LoadScreenTemplate("TutorialScreen", kinds);
    // Each node that the builder below looks up by name is required here with the same type, so a
    // renamed panel has to change in both places.
    screen->Require<game::TutorialScreen>("TutorialScreen");
    for (const char* panel : {"Tutorial1", "Tutorial2", "Tutorial3", "HandPanel"})
        screen->Require<engine::CanvasGroup>(panel);

    engine::Templates::Register("TutorialScreen", [screen](engine::GameObject& root) {
        engine::UiBuilt built = screen->Build(root);
        // Build has to run first, since it adds the component. The lookup is on the root itself,
        // so "tutorialScreen" belongs on the template's root node.
        auto* tutorial = root.GetComponent<game::TutorialScreen>();
        tutorial->Tutorial1 = built.Get<engine::CanvasGroup>("Tutorial1");
        tutorial->Tutorial2 = built.Get<engine::CanvasGroup>("Tutorial2");
        tutorial->Tutorial3 = built.Get<engine::CanvasGroup>("Tutorial3");
        tutorial->HandPanel = built.Get<engine::CanvasGroup>("HandPanel");
    });
}

}  // namespace app
