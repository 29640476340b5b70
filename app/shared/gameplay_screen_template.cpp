// The HUD's template: its tree is Templates/GameplayScreen.json; this file binds the HUD's
// component ("gameplayScreen", with its own values) and its dead-end line ("deadEndLine") to
// the named nodes.
#include <memory>
#include <string>

#include "app/shared/screen_templates.h"
#include "app/shared/template_recipes.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particle_emitter.h"
#include "game/gui/dead_end_line.h"
#include "game/gui/gameplay_screen.h"

namespace app {

namespace {

// The dead-end line's nodes, named in its own values.
struct DeadEndNodes {
    // These stay names rather than pointers, because no node exists yet while the JSON is being
    // read.
    std::string panel, text;
    // Both entries are marked as node references and as required, so a dead-end line has to name
    // its panel and its text.
    static constexpr auto fields = std::tuple{
        engine::Field{"panel", &DeadEndNodes::panel, engine::NodeRef{}, engine::Presence::Required},
        engine::Field{"text", &DeadEndNodes::text, engine::NodeRef{}, engine::Presence::Required},
    };
};

// Works in two stages: the JSON is read here, once, and the returned maker runs later on a node
// being built, when the named nodes can be looked up.
engine::UiComponentMaker ReadDeadEndLine(const engine::JsonAsset& a,
                                         const engine::UiTemplateLoad& load) {
    // The maker outlives this call, so it shares ownership of the values it copies from.
    auto values = std::make_shared<game::DeadEndLine>();
    DeadEndNodes nodes;
    // One call fills both structs from the same JSON object: the component's own values and the
    // two node names.
    load.ReadValues(a, *values, nodes);
    return [values, nodes](engine::GameObject& node, const engine::UiBuilt& built) {
        auto* line = node.AddComponent<game::DeadEndLine>();
        // The component's listed fields come from the file. The two pointers set next depend on
        // the build, so they are looked up in `built` for every instance.
        engine::CopyFields(game::DeadEndLine::fields, *values, *line);
        line->panel = built.Find(nodes.panel);
        line->text = built.Get<engine::Label>(nodes.text);
    };
}

}  // namespace

void RegisterGameplayScreen() {
    engine::UiTemplateKinds kinds = ScreenKinds();
    // Has to be added before RegisterScreen gets `kinds`, or the tree's "deadEndLine" entry would
    // have no reader.
    kinds.Add<game::DeadEndLine>("deadEndLine", ReadDeadEndLine);
    using game::GameplayScreen;
    // Pairs node names in the JSON tree with members of GameplayScreen. A node renamed in the file
    // must be renamed here too.
    RegisterScreen<GameplayScreen>({"GameplayScreen",
                                    "gameplayScreen",
                                    {{"LevelText", &GameplayScreen::levelText},
                                     {"CoinsText", &GameplayScreen::coinsText},
                                     {"CoinIcon", &GameplayScreen::coinRT},
                                     {"CoinFlight", &GameplayScreen::coinPI},
                                     {"RerollButton", &GameplayScreen::rerollButton},
                                     {"RerollPrice", &GameplayScreen::rerollCoinsText},
                                     {"SubtractCoins", &GameplayScreen::subtractCoinsGO},
                                     {"SubtractCoinsText", &GameplayScreen::subtractCoinsText},
                                     {"RestartButton", &GameplayScreen::restartButton},
                                     {"ComboText1", &GameplayScreen::comboText1},
                                     {"ComboText2", &GameplayScreen::comboText2},
                                     {"ComboText3", &GameplayScreen::comboText3},
                                     {"Combo1", &GameplayScreen::comboGO1},
                                     {"Combo2", &GameplayScreen::comboGO2},
                                     {"Combo3", &GameplayScreen::comboGO3}}},
                                   kinds);
}

}  // namespace app
