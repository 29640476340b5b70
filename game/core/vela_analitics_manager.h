// VelaAnaliticsManager: the scene's single wrapper around the analytics client; it sends the
// game start and the level funnel events. Each event reads the level (0-based) and the attempt
// number from GameManager::instance().Progress at the moment of the call.
#pragma once

#include "game/core/singleton_behaviour.h"

namespace game {

class VelaAnaliticsManager : public SingletonBehaviour<VelaAnaliticsManager> {
  public:
    void GameStart();
    void LevelStart();
    void LevelComplete();
    void LevelFail();
    void LevelRestart();

  protected:
    // Hides the client's on-screen debug panel.
    void Awake() override;

  private:
    void SendLevelEvent(const char* event);
};

}  // namespace game
