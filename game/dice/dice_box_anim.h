// DiceBoxAnim: the dice tray at the top of the screen. It arranges its slots in a row for the
// throw's dice count (sizing the frame and the dice for it) and flies the thrown dice from the
// box into their slots, each turned to show its top side to the viewer. A component of the dice
// presentation; the references below are set by the scene assembly.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/tween/sequence.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class Dice;
struct DiceAnimData;

class DiceBoxAnim : public engine::Component {
  public:
    // Places the slots along the world x axis between the row's ends for `diceCount` dice and
    // picks that count's frame size and die scale; nothing when the count is the last one.
    void PrepareSlots(int diceCount);
    // Flies dice 0 to numberOfDices - 1 into their slots over diceAnimTime seconds.
    void AnimateDicesToTopScreen(const std::vector<engine::Ref<Dice>>& _dices, int numberOfDices,
                                 const DiceAnimData& animData, float diceAnimTime);
    // Ends the flights at once, every die in its slot, at its full size again.
    void StopAllTweens();

    std::vector<engine::Ref<engine::Transform>> diceTopSlots;
    engine::Ref<engine::Transform> leftDicePos;
    engine::Ref<engine::Transform> rightDicePos;
    std::vector<glm::vec3> diceRotationPerSide;  // Euler degrees, by side number - 1
    std::vector<engine::Sequence> animToTopDices;
    int lastDiceCount = -1;
    std::vector<engine::Ref<Dice>> dices;
    float diceScale = 0.6f;
    std::vector<float> diceScales;  // by dice count - 1
    engine::Ref<engine::SpriteRenderer> frameSR;
    std::vector<glm::vec2> frameSizes;  // by dice count - 1
};

}  // namespace game
