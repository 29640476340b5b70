// The six sides of a die, numbered 1 to 6 as the recorded throws and the tray name them.
// Side k faces along DiceSideNormal(k) in the die's own frame, its picture upright along
// DiceSideUp(k); opposite sides add up to 7. The die template, the throw recorder and the
// tray's turns all go by this one table. Plain functions, no state.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game {

inline constexpr int kDiceSides = 6;

// Outward normal and picture up of side `side` (1..6), in the die's frame.
glm::vec3 DiceSideNormal(int side);
glm::vec3 DiceSideUp(int side);
// The local rotation of a side's picture (a sprite, drawn in its xy plane and seen from its
// -z side) on the face of a die.
glm::quat DiceSidePictureRotation(int side);

// The side of a die turned by `rotation` whose normal points most nearly along `up`; the
// cosine between the two goes to `alignment` (1 for a die lying flat).
int TopSide(const glm::quat& rotation, glm::vec3 up = {0, 1, 0}, float* alignment = nullptr);

// The rotation that shows side `side` to a viewer looking along `viewForward` with `viewUp` as
// up, its picture upright.
glm::quat RotationShowingSide(int side, glm::vec3 viewForward, glm::vec3 viewUp);

}  // namespace game
