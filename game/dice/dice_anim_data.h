// DiceAnimData: one recorded throw as the dice box plays it: the animator state that holds
// the recording, for each die, in die order, the side (1 to 6) it ends with on top, and when
// each of those sides is shown. Plain data read from the recorded throws asset
// (game/dice/dice_throws_file.h).
#pragma once

#include <string>
#include <vector>

namespace game {

struct DiceAnimData {
    std::string AnimationStateName;
    std::vector<int> topSides;
    // For each die, seconds into the recording from which it lies with its top side up, near
    // enough flat to read: a face is decided when the throw starts and shown from then on.
    std::vector<float> faceShownAt;
};

}  // namespace game
