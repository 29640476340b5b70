// The tutorial overlay's template: its tree is Templates/TutorialScreen.json; this file binds
// the overlay's component ("tutorialScreen") to its three step panels and the hand's panel.
#include "app/recipes/screen_templates.h"
#include "app/recipes/template_recipes.h"
#include "engine/ui/canvas_group.h"
#include "game/gui/tutorial_screen.h"

namespace app {

void RegisterTutorialScreen() {
    using game::TutorialScreen;
    RegisterScreen<TutorialScreen>({"TutorialScreen",
                                    "tutorialScreen",
                                    {{"Tutorial1", &TutorialScreen::Tutorial1},
                                     {"Tutorial2", &TutorialScreen::Tutorial2},
                                     {"Tutorial3", &TutorialScreen::Tutorial3},
                                     {"HandPanel", &TutorialScreen::HandPanel}}});
}

}  // namespace app
