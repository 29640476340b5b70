// UiFrame: where a laid-out UI element is: its rectangle in its own local units (the pivot at
// the origin) and the affine map from those units to display pixels (origin bottom left).
// A value computed from the RectTransforms each time it is needed; it holds no references.
#pragma once

#include <cmath>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct UiFrame {
    glm::mat3 localToScreen{1.0f};
    glm::vec2 rectMin{0.0f};   // local units
    glm::vec2 rectSize{0.0f};  // local units

    glm::vec2 ToScreen(glm::vec2 local) const {
        return glm::vec2(localToScreen * glm::vec3(local, 1.0f));
    }
    // Display pixels per local unit (the geometric mean when x and y differ).
    float pixelScale() const {
        float det =
            localToScreen[0][0] * localToScreen[1][1] - localToScreen[0][1] * localToScreen[1][0];
        return std::sqrt(std::abs(det));
    }
    // Whether a display point lies on the rectangle (edges included).
    bool ContainsScreenPoint(glm::vec2 pixels) const;
};

}  // namespace engine
