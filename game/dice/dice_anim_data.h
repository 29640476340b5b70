// DiceAnimData: one recorded throw as the dice box plays it: the animator state that holds
// the recording, and for each die, in die order, the side (1 to 6) it ends with on top.
// Plain data read from the recorded throws asset (game/dice/dice_throws_file.h).
#pragma once

#include <string>
#include <vector>

namespace game {

struct DiceAnimData {
    std::string AnimationStateName;
    std::vector<int> topSides;
};

}  // namespace game
