// The win screen's template: its tree is Templates/WinScreen.json; this file binds the
// screen's component ("winScreen") to the named nodes.
#include "app/recipes/screen_templates.h"
#include "app/recipes/template_recipes.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particle_emitter.h"
#include "engine/ui/ui_image.h"
#include "game/gui/win_progress.h"
#include "game/gui/win_screen.h"

namespace app {

void RegisterWinScreen() {
    using game::WinScreen;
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
                                {"CoinFlight", &WinScreen::coinPI}},
                               [](engine::GameObject& root, const engine::UiBuilt& built) {
                                   auto* progress = root.AddComponent<game::WinProgress>();
                                   const char* stars[] = {"WinStar1", "WinStar2", "WinStar3"};
                                   for (int i = 0; i < 3; ++i)
                                       progress->starImages[i] =
                                           built.Get<engine::UiImage>(stars[i]);
                                   progress->bestText = built.Get<engine::Label>("BestText");
                                   progress->newBestText = built.Get<engine::Label>("NewBestText");
                                   progress->comboText = built.Get<engine::Label>("ComboBonusText");
                               }});
}

}  // namespace app
