#include "game/gui/lose_screen.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/gui/game_texts.h"

namespace game {

void LoseScreen::Awake() {
    if (engine::Button* b = restartButton.get())
        b->onClick.AddListener(engine::CallWhileAlive(this, &LoseScreen::RestartButtonClick));
    const GameManager& manager = GameManager::instance();
    const PlayerProgress& progress = manager.Progress;
    if (engine::Label* l = levelText.get()) l->SetKey(texts::kLevel, {{"n", std::to_string(progress.GUILevel())}});
    if (engine::Label* l = coinsText.get()) l->SetNumber(progress.coins);
    // Nothing fell when the dice left name no block: the card says what did happen.
    const bool noMove = manager.LastLoss == LevelLoss::NoMoveLeft;
    for (auto& [text, shown] : {std::pair{fellTitle, !noMove}, std::pair{fellHint, !noMove},
                                std::pair{noMoveTitle, noMove}, std::pair{noMoveHint, noMove}})
        if (engine::GameObject* go = text.get()) go->SetActive(shown);
}

void LoseScreen::RestartButtonClick() {
    // The loss counted the attempt; the same level is built again.
    GameManager::instance().StartLevel();
}

}  // namespace game
