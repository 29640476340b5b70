// The lose screen's template: its tree is Templates/LoseScreen.json; this file binds the
// screen's component ("loseScreen") to the named nodes.
#include "app/recipes/screen_templates.h"
#include "app/recipes/template_recipes.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/gui/lose_screen.h"

namespace app {

void RegisterLoseScreen() {
    using game::LoseScreen;
    RegisterScreen<LoseScreen>({"LoseScreen",
                                "loseScreen",
                                {{"RestartButton", &LoseScreen::restartButton},
                                 {"LevelText", &LoseScreen::levelText},
                                 {"CoinsText", &LoseScreen::coinsText},
                                 {"Title", &LoseScreen::fellTitle},
                                 {"Hint", &LoseScreen::fellHint},
                                 {"NoMoveTitle", &LoseScreen::noMoveTitle},
                                 {"NoMoveHint", &LoseScreen::noMoveHint},
                                 {"NoMoveDice", &LoseScreen::noMoveDice}}});
}

}  // namespace app
