// Stars: how a won level is rated, from how deep the player dug before the chest was opened.
// One star for a win; two when the chest was opened at least `digFloors` floors below the
// floor it unlocks at; three when the tower was dug down to the winning block count (the
// deepest a level allows; the chest opens there by itself). Plain values, no scene.
#pragma once

namespace game {

struct LevelWin {
    bool atBlockCount = false;  // won by reaching the winning block count
    int chestFloor = -1;        // the floor the chest was opened at; -1 when it was not
    int unlockFloor = 0;        // the level's TreasureUnlockFloor
};

// 1 to 3.
int StarsFor(const LevelWin& win, int digFloors);

}  // namespace game
