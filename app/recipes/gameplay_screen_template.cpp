// The HUD's template: its tree is Templates/GameplayScreen.json; this file binds the HUD's
// component ("gameplayScreen", with its own values), its dead-end line ("deadEndLine") and its
// marks of losing pulls ("trapMarks") to the named nodes.
#include "app/recipes/screen_templates.h"
#include "app/recipes/template_recipes.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particle_emitter.h"
#include "game/gui/dead_end_line.h"
#include "game/gui/gameplay_screen.h"
#include "game/gui/trap_marks.h"

namespace app {

// Registers the HUD through RegisterScreen, but with its own kinds set in place of the default
// argument, because the HUD's file may carry two components besides GameplayScreen. Nothing is
// built here: the file is loaded and checked now, and the tree is built each time the template is
// made.
void RegisterGameplayScreen() {
    engine::UiTemplateKinds kinds = ScreenKinds();
    // Both extra kinds have to be in the set before RegisterScreen, since that call loads the file
    // with it. "gameplayScreen" is not added here because RegisterScreen adds recipe.kind itself.
    kinds.AddPlain<game::DeadEndLine>("deadEndLine");
    kinds.AddPlain<game::TrapMarks>("trapMarks");
    using game::GameplayScreen;
    // Each pair ties a node name in the JSON to a member, so renaming a node means changing both.
    // RegisterScreen requires these nodes at registration, which makes a missing one fail at
    // start-up and not when the HUD is first shown. On each build the pairs are filled first and
    // the function at the end runs after them.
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
                                     {"RestartConfirm", &GameplayScreen::restartConfirmGO},
                                     {"RestartYesButton", &GameplayScreen::restartYesButton},
                                     {"PlayOnButton", &GameplayScreen::restartKeepButton},
                                     {"ComboText1", &GameplayScreen::comboText1},
                                     {"ComboText2", &GameplayScreen::comboText2},
                                     {"ComboText3", &GameplayScreen::comboText3},
                                     {"Combo1", &GameplayScreen::comboGO1},
                                     {"Combo2", &GameplayScreen::comboGO2},
                                     {"Combo3", &GameplayScreen::comboGO3}},
                                    [](engine::GameObject& root, const engine::UiBuilt& built) {
                                        // The marks are optional: a root without the component
                                        // skips this step and the HUD is still made.
                                        if (auto* marks = root.GetComponent<game::TrapMarks>())
                                            marks->container =
                                                built.Get<engine::RectTransform>("TrapMarks");
                                        auto* line = root.GetComponent<game::DeadEndLine>();
                                        // This return leaves the whole function, so anything that
                                        // must also happen for a HUD without the line belongs
                                        // above it, as the marks' binding does.
                                        if (!line) return;  // a HUD without the line
                                        // The panel takes what Find gives for the node itself,
                                        // while the text takes the Label component on its node.
                                        line->panel = built.Find("DeadEnd");
                                        line->text = built.Get<engine::Label>("DeadEndText");
                                    }},
                                   kinds);
}

}  // namespace app
