// GameState: the game's state, owned by the GameManager and announced on the bus before and
// after every change. The numbers are fixed.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class GameState : int32_t {
    SplashScreen = 0,  // the stored value before the game manager's first frame
    Settings = 1,      // never entered
    PreGameplay = 2,   // the level is being built
    Gameplay = 3,
    Pause = 4,  // never entered
    Menu = 5,
    GameOverWin = 6,
    GameOverLose = 7,
};

// The enumerator's name, for logs and test output.
std::string_view GameStateName(GameState state);

}  // namespace game
