// The lose screen's template: its tree is Templates/LoseScreen.json; this file binds the
// screen's component ("loseScreen") to the named nodes.
#include "app/shared/screen_templates.h"
#include "app/shared/template_recipes.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/gui/lose_screen.h"

namespace app {

// Loads and checks the template once, then registers a recipe that builds the screen from it on
// demand.
void RegisterLoseScreen() {
    engine::UiTemplateKinds kinds = ScreenKinds();
    kinds.Add<game::LoseScreen>(
        "loseScreen", [](const engine::JsonAsset& a, const engine::UiTemplateLoad&) {
            // The empty list means the component takes no values, so a field given to it is
            // refused.
            engine::UiTemplateLoad::RefuseUnknownFields(a, {});
            return engine::UiComponentMaker([](engine::GameObject& node, const engine::UiBuilt&) {
                node.AddComponent<game::LoseScreen>();
            });
        });
    auto screen = LoadScreenTemplate("LoseScreen", kinds);
    // The nodes are required here, at registration, so a missing one shows up before the recipe
    // first runs and the lookups below can count on them.
    screen->Require<game::LoseScreen>("LoseScreen");
    screen->Require<engine::Button>("RestartButton");
    screen->Require<engine::Label>("LevelText");
    screen->Require<engine::Label>("CoinsText");
    // These four must be labels, although the recipe binds them as plain nodes.
    for (const char* text : {"Title", "Hint", "NoMoveTitle", "NoMoveHint"})
        screen->Require<engine::Label>(text);

    // Capturing the shared pointer keeps the loaded template alive as long as the recipe.
    engine::Templates::Register("LoseScreen", [screen](engine::GameObject& root) {
        engine::UiBuilt built = screen->Build(root);
        // Looks on the root itself, so the tree must put "loseScreen" on its top node.
        auto* lose = root.GetComponent<game::LoseScreen>();
        lose->restartButton = built.Get<engine::Button>("RestartButton");
        lose->levelText = built.Get<engine::Label>("LevelText");
        lose->coinsText = built.Get<engine::Label>("CoinsText");
        lose->fellTitle = built.Find("Title");
        lose->fellHint = built.Find("Hint");
        lose->noMoveTitle = built.Find("NoMoveTitle");
        lose->noMoveHint = built.Find("NoMoveHint");
    });
}

}  // namespace app
