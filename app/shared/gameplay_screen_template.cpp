// The HUD's template: its tree is Templates/GameplayScreen.json; this file adds the HUD's own
// values ("gameplayScreen") and binds its component to the named nodes.
#include <string>

#include "app/shared/screen_templates.h"
#include "app/shared/template_recipes.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particle_emitter.h"
#include "game/gui/dead_end_line.h"
#include "game/gui/gameplay_screen.h"

namespace app {

namespace {

struct HudValues {
    float subtractCoinsResetTime = 1.0f;  // seconds the price deduction stays
    float comboResetTime = 1.0f;          // seconds a combo banner stays
    std::string deadEndRestartText;       // the dead-end line without a re-throw
    std::string deadEndRerollText;        // and with one
};

engine::UiComponentMaker ReadHud(const engine::JsonAsset& a, const engine::UiTemplateLoad&) {
    engine::UiTemplateLoad::RefuseUnknownFields(
        a, {"subtractCoinsResetTime", "comboResetTime", "deadEndRestartText", "deadEndRerollText"});
    HudValues v;
    a.Read("subtractCoinsResetTime", v.subtractCoinsResetTime);
    a.Read("comboResetTime", v.comboResetTime);
    a.Read("deadEndRestartText", v.deadEndRestartText);
    a.Read("deadEndRerollText", v.deadEndRerollText);
    return [v](engine::GameObject& node, const engine::UiBuilt&) {
        auto* hud = node.AddComponent<game::GameplayScreen>();
        hud->subtractCoinsResetTime = v.subtractCoinsResetTime;
        hud->comboResetTime = v.comboResetTime;
        auto* line = node.AddComponent<game::DeadEndLine>();
        line->restartText = v.deadEndRestartText;
        line->rerollText = v.deadEndRerollText;
    };
}

}  // namespace

void RegisterGameplayScreen() {
    engine::UiTemplateKinds kinds = ScreenKinds();
    kinds.Add<game::GameplayScreen>("gameplayScreen", ReadHud);
    auto screen = LoadScreenTemplate("GameplayScreen", kinds);
    screen->Require<game::GameplayScreen>("GameplayScreen");
    for (const char* label : {"LevelText", "CoinsText", "RerollPrice", "SubtractCoinsText",
                              "ComboText1", "ComboText2", "ComboText3", "DeadEndText"})
        screen->Require<engine::Label>(label);
    for (const char* node :
         {"CoinIcon", "SubtractCoins", "Combo1", "Combo2", "Combo3", "DeadEnd"})
        screen->Require<engine::GameObject>(node);
    screen->Require<engine::UiParticleEmitter>("CoinFlight");
    screen->Require<engine::Button>("RerollButton");
    screen->Require<engine::Button>("RestartButton");

    engine::Templates::Register("GameplayScreen", [screen](engine::GameObject& root) {
        engine::UiBuilt built = screen->Build(root);
        auto* hud = root.GetComponent<game::GameplayScreen>();
        hud->levelText = built.Get<engine::Label>("LevelText");
        hud->coinsText = built.Get<engine::Label>("CoinsText");
        hud->coinRT = built.Get<engine::RectTransform>("CoinIcon");
        hud->coinPI = built.Get<engine::UiParticleEmitter>("CoinFlight");
        hud->rerollButton = built.Get<engine::Button>("RerollButton");
        hud->rerollCoinsText = built.Get<engine::Label>("RerollPrice");
        hud->subtractCoinsGO = built.Find("SubtractCoins");
        hud->subtractCoinsText = built.Get<engine::Label>("SubtractCoinsText");
        hud->restartButton = built.Get<engine::Button>("RestartButton");
        hud->comboText1 = built.Get<engine::Label>("ComboText1");
        hud->comboText2 = built.Get<engine::Label>("ComboText2");
        hud->comboText3 = built.Get<engine::Label>("ComboText3");
        hud->comboGO1 = built.Find("Combo1");
        hud->comboGO2 = built.Find("Combo2");
        hud->comboGO3 = built.Find("Combo3");
        auto* line = root.GetComponent<game::DeadEndLine>();
        line->panel = built.Find("DeadEnd");
        line->text = built.Get<engine::Label>("DeadEndText");
    });
}

}  // namespace app
