// LandscapeRect: a second place for a screen element on a landscape display (wider than high),
// where the tower stands at the left and the dice, the hints and the re-throw button at the
// right. A component of the element's node, its values under "landscape" in the screen's
// template; it keeps the element's portrait place and puts back whichever fits the display,
// on its first frame and whenever the display turns.
#pragma once

#include <glm/vec2.hpp>
#include <tuple>

#include "engine/platform/records/record_fields.h"
#include "engine/scene/component.h"

namespace game {

class LandscapeRect : public engine::Component {
  public:
    // Designer values: the element's rect in landscape, in canvas units as "rect" gives it.
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, size{0.0f}, position{0.0f};

    static constexpr auto fields = std::tuple{
        engine::Field{"anchorMin", &LandscapeRect::anchorMin,
                      "the rect's anchorMin on a screen wider than tall"},
        engine::Field{"anchorMax", &LandscapeRect::anchorMax,
                      "the rect's anchorMax on a screen wider than tall"},
        engine::Field{"pivot", &LandscapeRect::pivot,
                      "the rect's pivot on a screen wider than tall"},
        engine::Field{"size", &LandscapeRect::size, "the rect's size on a screen wider than tall"},
        engine::Field{"position", &LandscapeRect::position,
                      "the rect's position on a screen wider than tall"},
    };

    // Puts the element in the place for a display of this size.
    void Apply(int displayWidth, int displayHeight);

  protected:
    void Start() override;
    void Update() override;

  private:
    struct Place {
        glm::vec2 anchorMin, anchorMax, pivot, size, position;
    };
    Place portrait_{};
    bool kept_ = false;  // the portrait place has been read
    int applied_ = -1;   // -1 not yet, 0 portrait, 1 landscape
};

}  // namespace game
