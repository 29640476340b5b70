/*
 * Polls the game state each frame until play begins; destroying its object afterwards keeps the
 * screen from being opened again.
 */
#include "app/host/open_screen_on_start.h"

#include "engine/scene/game_object.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_manager.h"

namespace app {

void OpenScreenOnStart::Update() {
    if (game::GameManager::instance().GameState() != game::GameState::Gameplay) return;
    game::GUIManager::instance().GetGUIScreen(screen, true, true);
    engine::Destroy(gameObject());
}

}  // namespace app
