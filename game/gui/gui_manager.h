// GUIManager: the scene's single screen manager. It opens the screen a game state asks for
// (the HUD in Gameplay, the win and lose screens in GameOverWin and GameOverLose) and closes
// it when the state is left, making each screen as a copy of the template that
// GUIConfiguration lists for its type. AllOpenedUIScreens holds the screens that are open or
// opening, in the order they were made; a screen leaves it when its closing starts. After a
// tower has fallen the lose screen waits losePanelDelay seconds, so the collapse is seen.
#pragma once

#include <vector>

#include "game/core/bus_subscriptions.h"
#include "game/core/game_state.h"
#include "game/core/gui_screen_type.h"
#include "game/core/singleton_behaviour.h"

namespace game {

class GUIScreen;

class GUIManager : public SingletonBehaviour<GUIManager> {
  public:
    std::vector<engine::Ref<GUIScreen>> AllOpenedUIScreens;

    // The open screen of that type, untouched; else a new copy of its template (set up and
    // opened as asked). Null, with an error logged, when no template exists.
    GUIScreen* GetGUIScreen(GUIScreenType _guiScreenType, bool autoSetup, bool autoOpen);
    // Starts closing the first open screen of that type; nothing when none is open.
    void RemoveGUIScreen(GUIScreenType _guiScreenType);
    void OnGameStatePreChange(GameState newGameState, GameState previousGameState);
    // A short lock of the UI event dispatcher against double taps (designers bind it).
    void ButtonOnClick();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // A screen destroyed without RemoveGUIScreen (its own ClosePopup) is not open any more.
    void ForgetDestroyed();
    void OnTowerFall(bool fall);
    void OpenLoseScreen();

    bool towerFell = false;  // since the last Gameplay state

    BusSubscriptions subscriptions_;
};

}  // namespace game
