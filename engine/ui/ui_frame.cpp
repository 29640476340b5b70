/*
 * Hit-tests a display point by mapping it back into the element's local units, where a rotated or
 * skewed element is again an upright rectangle.
 */
#include "engine/ui/ui_frame.h"

#include <glm/common.hpp>
#include <glm/matrix.hpp>

namespace engine {

bool UiFrame::ContainsScreenPoint(glm::vec2 pixels) const {
    if (pixelScale() <= 0.0f) return false;  // scaled to nothing: covers no pixel
    glm::vec2 local = glm::vec2(glm::inverse(localToScreen) * glm::vec3(pixels, 1.0f));
    // A negative rectSize puts rectMin past the far corner, so the corners are sorted first.
    glm::vec2 lo = glm::min(rectMin, rectMin + rectSize),
              hi = glm::max(rectMin, rectMin + rectSize);
    return local.x >= lo.x && local.x <= hi.x && local.y >= lo.y && local.y <= hi.y;
}

}  // namespace engine
