// RectTransform: the rectangle of a UI element, laid out against its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of its own rectangle), a size delta
// and the pivot's offset from the anchors, all in canvas units. It sits beside the object's
// Transform, whose local scale (x, y) and rotation about z turn the element round its pivot;
// the Transform's position is not used. Owned by its GameObject like any component.
#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/component.h"
#include "engine/ui/ui_frame.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};       // size beyond what the anchors span, canvas units
    glm::vec2 anchoredPosition{0.0f};  // pivot relative to the anchors' reference point

    // Fills the parent's rectangle exactly.
    void Stretch() {
        anchorMin = glm::vec2(0.0f);
        anchorMax = glm::vec2(1.0f);
        sizeDelta = glm::vec2(0.0f);
        anchoredPosition = glm::vec2(0.0f);
    }

    // This element's frame inside a parent frame.
    UiFrame LayoutIn(const UiFrame& parent) const;

    // Frame on a display of this size, found by walking up to the root canvas. Without a
    // canvas above, the element is not on screen: an empty frame and `onCanvas` false.
    UiFrame ComputeFrame(int displayWidth, int displayHeight, bool* onCanvas = nullptr) const;
    // The frame this element is laid out in (its parent's), with `onCanvas` as above.
    UiFrame ComputeParentFrame(int displayWidth, int displayHeight, bool* onCanvas = nullptr) const;
    // Moves the element (its anchoredPosition) so that its pivot shows at this display point;
    // nothing when it is not on a canvas.
    void PlacePivotAt(glm::vec2 pixelsFromBottomLeft, int displayWidth, int displayHeight);
    // The four corners in display pixels: bottom-left, bottom-right, top-right, top-left.
    void GetScreenCorners(int displayWidth, int displayHeight, glm::vec2 corners[4]) const;
    bool ContainsScreenPoint(glm::vec2 pixelsFromBottomLeft, int displayWidth,
                             int displayHeight) const;
};

}  // namespace engine
