/*
 * Rates a win by testing the three-star case first, then two, then one.
 */
#include "game/core/level_stars.h"

namespace game {

int StarsFor(const LevelWin& win, int digFloors) {
    if (win.atBlockCount) return 3;
    // With unlockFloor 5 and digFloors 2, chestFloor 3 earns two stars and 4 earns one.
    if (win.chestFloor >= 0 && win.chestFloor <= win.unlockFloor - digFloors) return 2;
    return 1;
}

}  // namespace game
