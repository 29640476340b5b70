#include "game/gui/lose_screen.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"

namespace game {

void LoseScreen::Awake() {
    if (engine::Button* b = restartButton.get())
        b->onClick.AddListener(engine::CallWhileAlive(this, &LoseScreen::RestartButtonClick));
    const PlayerProgress& progress = GameManager::instance().Progress;
    if (engine::Label* l = levelText.get())
        l->text = "Level " + std::to_string(progress.GUILevel());
    if (engine::Label* l = coinsText.get()) l->text = std::to_string(progress.coins);
}

void LoseScreen::RestartButtonClick() {
    // The loss counted the attempt; the same level is built again.
    GameManager::instance().StartLevel();
}

}  // namespace game
