// The win screen's template: its tree is Templates/WinScreen.json; this file binds the
// screen's component ("winScreen") to the named nodes.
#include "app/recipes/screen_templates.h"
#include "app/recipes/template_recipes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particle_emitter.h"
#include "game/gui/win_screen.h"

namespace app {

// Passes RegisterScreen a table that pairs a node's name with a pointer to the WinScreen member
// meant for that node. The member pointers are checked by the compiler, but the node names are
// plain strings, so a node renamed in the JSON tree must be renamed here as well.
void RegisterWinScreen() {
    using game::WinScreen;
    // Some members are named differently from their nodes: RewardText is paired with chestText,
    // and CoinFlight with coinPI.
    RegisterScreen<WinScreen>({"WinScreen",
                               "winScreen",
                               {{"NextLevelButton", &WinScreen::NextLevelButton},
                                {"CoinsText", &WinScreen::coinsText},
                                {"LevelText", &WinScreen::levelText},
                                {"PaidText", &WinScreen::paidText},
                                {"RewardText", &WinScreen::chestText},
                                {"MissedChestText", &WinScreen::missedChestText},
                                {"Card", &WinScreen::cardGroup},
                                {"Dim", &WinScreen::dimGroup},
                                {"SkipShowButton", &WinScreen::skipShowButton},
                                {"CoinIcon", &WinScreen::coinRT},
                                {"CoinFlight", &WinScreen::coinPI}}});
}

}  // namespace app
