// Dice: one die of the dice box, a component of the die template. Its six side pictures show
// faces of the current throw (a shape sprite tinted with a colour); a used die fades and
// shrinks away. The dice live for the whole game; the throw sequence moves them between the
// box's animator and the tray slots.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "game/core/block_data.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class Dice : public engine::Component {
  public:
    static constexpr float kFadeTime = 0.35f;      // seconds of a used die's fade
    static constexpr float kGrowScale = 1.1f;      // a used die first grows to this scale
    static constexpr float kScaleStepTime = 0.2f;  // each of the grow and the shrink

    // Side `diceSideIndex` (0..5) shows the face's picture and tint.
    void SetUpSide(int diceSideIndex, const BlockDataPtr& _blockData);
    // Ends the running fades and scale sequence, then side k shows list[k].
    void SetSides(const BlockDataList& list);
    // The used look: every side fades to transparent while the die grows and shrinks to 0.
    void SetAsUsed();
    // Since SetAsUsed, until SetSides paints the next throw.
    bool IsUsed() const { return used_; }

    // Entry k is side number k + 1 (game/dice/dice_sides.h); set by the template.
    std::vector<engine::Ref<engine::SpriteRenderer>> diceSides;
    std::array<engine::Tween, 6> colorChangeTween;
    engine::Sequence scaleSeq;

  private:
    bool used_ = false;
};

}  // namespace game
