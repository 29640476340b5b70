/*
 * Uses the state's number as an index into kNames, so the names must stay in the enum's numeric
 * order.
 */
#include "game/core/game_state.h"

#include <array>

namespace game {

std::string_view GameStateName(GameState state) {
    static constexpr std::array<std::string_view, 8> kNames = {
        "SplashScreen", "Settings", "PreGameplay", "Gameplay",
        "Pause",        "Menu",     "GameOverWin", "GameOverLose"};
    // A negative value turns into a huge index and gives "Unknown".
    auto index = static_cast<size_t>(state);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

}  // namespace game
