// ScrollView: a strip of UI that a finger drags up and down. A press on anything inside it
// becomes a drag once the finger has moved past `dragSlop`; buttons inside click when the
// finger lifts without a drag, never when it goes down (see InputSystem). `position` is the
// scroll in canvas units, kept within [minPosition, maxPosition]; a flick carries on and slows
// down by `deceleration` per second. Whoever owns the content reads `position` (or lets
// `content`, when set, follow it as its anchored y). Owned by its GameObject.
#pragma once

#include <glm/vec2.hpp>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform;

class ScrollView : public Component {
  public:
    float position = 0.0f;
    float minPosition = 0.0f;
    float maxPosition = 0.0f;
    float dragSlop = 12.0f;       // canvas units a finger moves before a press is a drag
    float deceleration = 4.0f;    // per second: the flick's speed falls by e every 1/4 s
    Ref<RectTransform> content;   // optional: its anchored y follows `position`

    static constexpr auto fields = std::tuple{
        Field{"dragSlop", &ScrollView::dragSlop, Float{.min = 0.0f, .max = 200.0f},
              "canvas units a finger moves before a press becomes a drag"},
        Field{"deceleration", &ScrollView::deceleration, Float{.min = 0.1f, .max = 100.0f},
              "how fast a flick slows down, per second"},
    };

    // A finger went down at this display point, moved to that one, lifted. True from Move
    // once the press has become a drag.
    void Begin(glm::vec2 pixels);
    bool Move(glm::vec2 pixels);
    void End();
    bool dragging() const { return dragging_; }
    // Stops a flick and puts the scroll at `to` (clamped).
    void JumpTo(float to);
    // Canvas units per display pixel of this view now (1 when it is not on a canvas).
    float UnitsPerPixel() const;

  protected:
    void Update() override;

  private:
    void Apply();

    bool held_ = false;
    bool dragging_ = false;
    glm::vec2 downAt_{0.0f};
    float lastY_ = 0.0f;
    float velocity_ = 0.0f;  // canvas units per second
    float heldTime_ = 0.0f;  // seconds since the last move, to tell a flick from a stop
};

}  // namespace engine
