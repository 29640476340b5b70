// The win screen's template: its tree is Templates/WinScreen.json; this file binds the
// screen's component ("winScreen") to the named nodes.
#include "app/shared/screen_templates.h"
#include "app/shared/template_recipes.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particle_emitter.h"
#include "game/gui/win_screen.h"

namespace app {

void RegisterWinScreen() {
    engine::UiTemplateKinds kinds = ScreenKinds();
    kinds.Add<game::WinScreen>(
        "winScreen", [](const engine::JsonAsset& a, const engine::UiTemplateLoad&) {
            engine::UiTemplateLoad::RefuseUnknownFields(a, {});
            return engine::UiComponentMaker([](engine::GameObject& node, const engine::UiBuilt&) {
                // The maker only adds the component. Its pointers are filled by the builder
                // registered below, which has the whole built tree to look names up in.
                node.AddComponent<game::WinScreen>();
            });
        });
    auto screen = LoadScreenTemplate("WinScreen", kinds);
    screen->Require<game::WinScreen>("WinScreen");
    screen->Require<engine::Button>("NextLevelButton");
    screen->Require<engine::Label>("CoinsText");
    screen->Require<engine::Label>("LevelText");
    screen->Require<engine::Label>("PaidText");
    screen->Require<engine::Label>("RewardText");
    // CoinIcon is required as a node here, while the builder takes that node's RectTransform.
    screen->Require<engine::GameObject>("CoinIcon");
    screen->Require<engine::UiParticleEmitter>("CoinFlight");

    // The lambda keeps its own copy of `screen`, so the template is loaded and checked once and
    // each build of the screen reuses it.
    engine::Templates::Register("WinScreen", [screen](engine::GameObject& root) {
        engine::UiBuilt built = screen->Build(root);
        // The component is found on the root, after Build has put it there; a template with
        // "winScreen" on a child node would not be found.
        auto* win = root.GetComponent<game::WinScreen>();
        win->NextLevelButton = built.Get<engine::Button>("NextLevelButton");
        win->coinsText = built.Get<engine::Label>("CoinsText");
        win->coinRT = built.Get<engine::RectTransform>("CoinIcon");
        win->coinPI = built.Get<engine::UiParticleEmitter>("CoinFlight");
        win->levelText = built.Get<engine::Label>("LevelText");
        win->paidText = built.Get<engine::Label>("PaidText");
        // The node and the member have different names: chestText shows the node "RewardText".
        win->chestText = built.Get<engine::Label>("RewardText");
    });
}

}  // namespace app
