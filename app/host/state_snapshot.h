// StateSnapshot: a read-only picture of the running game for tests that drive it from the
// outside (the web page's `window.dicetower.state()`): the game state, the level, the coins,
// the dice left, the comfort settings and the decorative motion running, the language and the
// texts on screen, and where a finger would tap each block the dice allow, the unlocked chest
// and each button that takes taps now. Reads the current runtime's scene; changes nothing.
// Screen points are
// display pixels from the bottom left; ToPageJson turns them into the page's CSS pixels.
#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/records/json.h"
#include "engine/backends/web/browser_pointer_input.h"

namespace app {

struct SnapshotBlock {
    glm::vec2 tap{0.0f};  // a point whose camera ray hits this block first
    int floor = -1;
    std::string color, shape;
    bool safe = false;  // taking it leaves its floor standing
    bool chosen = false;  // the block the game's built-in player would pull now
};

struct SnapshotButton {
    std::string name;
    glm::vec2 tap{0.0f};  // the centre of its rectangle
};

struct StateSnapshot {
    std::string state;  // the GameState's name; "" before the game manager exists
    int level = 0;      // 0-based, as saved
    int coins = 0;
    int diceLeft = 0;
    int blocksStanding = 0;   // in the current tower
    bool inputLocked = true;  // taps on the tower are ignored now (a move, a throw, no level)
    bool musicOn = true, sfxOn = true, hapticOn = true;  // the player's settings
    std::vector<SnapshotBlock> blocks;  // the visible blocks the dice allow, bottom floor first
    std::vector<SnapshotButton> buttons;
    // Where a tap opens the chest: none while it is locked or out of sight.
    std::optional<glm::vec2> chest;
    // Where the keyboard's focus would press now; none before the first key.
    std::optional<glm::vec2> focus;
    bool reducedMotion = false;  // decorative motion is calmed (the player's or the system's wish)
    bool largerText = false;
    int motionTweens = 0;     // decorative tweens running (shakes, sway, hop, camera ease, ...)
    int motionParticles = 0;  // particles alive and drawn (dust, the chest's, coins in flight)
    std::string language;             // the texts' language code
    std::vector<std::string> labels;  // the texts of the labels shown now, in scene order
};

// The current runtime's game as the display of `width` × `height` pixels shows it.
StateSnapshot TakeStateSnapshot(int width, int height);
// The snapshot with its points in the page's CSS pixels from the canvas's top left.
engine::Json ToPageJson(const StateSnapshot& snapshot, const engine::CanvasGeometry& canvas);

}  // namespace app
