// TutorialHand: keeps the tutorial's hand pointing at the open chest, or else at a block the
// current dice allow, one the tower can lose safely when there is one (the highest such, since
// emptying floors brings the chest down), at a point of it the camera sees; the hand bobs as
// if tapping (not under reduced motion). A component of the hand's element in the tutorial overlay;
// the element's pivot is the fingertip. It only places the hand: the overlay decides when it shows.
#pragma once

#include <glm/vec2.hpp>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"

namespace game {

class Block;

class TutorialHand : public engine::Component {
  public:
    // Designer values, set by the overlay's template.
    float bobDistance = 28.0f;  // canvas units the fingertip moves down and back
    float bobPeriod = 0.9f;     // seconds of one tap

    static constexpr auto fields = std::tuple{
        engine::Field{"bobDistance", &TutorialHand::bobDistance,
                      "canvas units the fingertip moves down and back"},
        engine::Field{"bobPeriod", &TutorialHand::bobPeriod, "seconds of one tap"},
    };

    // The block pointed at, or null when the dice allow none or the hand is on the chest.
    Block* target() const { return onChest_ ? nullptr : target_.get(); }
    bool pointsAtChest() const { return onChest_; }
    // Where the fingertip points when not bobbing, display pixels.
    glm::vec2 pointedPixels() const { return pointed_; }

  protected:
    void Update() override;

  private:
    bool StillAllowed() const;
    void ChooseTarget();
    // A point of the block that the touch ray reaches first; false when none is found.
    bool TappablePoint(const Block& block, glm::vec2& pixels) const;

    // The open chest's tap point, when there is one the touch ray reaches.
    bool ChestPoint(glm::vec2& pixels) const;

    engine::Ref<Block> target_;
    bool onChest_ = false;
    glm::vec2 pointed_{0.0f};
    float time_ = 0.0f;
};

}  // namespace game
