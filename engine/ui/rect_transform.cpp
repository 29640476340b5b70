/*
 * Finds an element's place on the display by composing frames from the root canvas down to it. A
 * frame pairs a local-to-pixel matrix with a rectangle in local units, and nothing is cached
 * between calls. Corners, hit tests and placing the pivot all use this chain.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/matrix.hpp>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

UiFrame RectTransform::LayoutIn(const UiFrame& parent) const {
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 400 +
    // 20 = 420; equal anchors leave just the size delta.
    const glm::vec2 size = parent.rectSize * (anchorMax - anchorMin) + sizeDelta;
    const glm::vec2 reference =
        parent.rectMin + parent.rectSize * glm::mix(anchorMin, anchorMax, pivot);
    const glm::vec2 position = reference + anchoredPosition;

    glm::vec2 scale(1.0f);
    float angle = 0.0f;
    if (const Transform* t = transform()) {
        scale = glm::vec2(t->localScale());
        // The turned x axis, seen in the xy plane, gives the angle of a rotation about z.
        glm::vec3 x_axis = t->localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        angle = std::atan2(x_axis.y, x_axis.x);
    }
    const float c = std::cos(angle), s = std::sin(angle);
    // Translate · rotate · scale, columns first.
    const glm::mat3 local(c * scale.x, s * scale.x, 0, -s * scale.y, c * scale.y, 0, position.x,
                          position.y, 1);

    UiFrame frame;
    frame.localToScreen = parent.localToScreen * local;
    frame.rectSize = size;
    // The local origin is the pivot, so a width of 420 with pivot 0.5 starts at -210, and scale
    // and rotation leave the pivot in place.
    frame.rectMin = -pivot * size;
    return frame;
}

UiFrame RectTransform::ComputeParentFrame(int displayWidth, int displayHeight,
                                          bool* onCanvas) const {
    Canvas* canvas = Canvas::RootOf(gameObject());
    if (onCanvas) *onCanvas = canvas != nullptr;
    if (!canvas) return {};
    if (canvas->gameObject() == gameObject()) return canvas->RootFrame(displayWidth, displayHeight);
    // Objects from the canvas down to this one's parent.
    std::vector<const GameObject*> chain;
    // RootFrame stands for the canvas and the caller lays out this element, so both stay out of
    // the chain.
    for (const GameObject* o = transform()->parent()->gameObject(); o != canvas->gameObject();
         o = o->transform()->parent()->gameObject())
        chain.push_back(o);
    UiFrame frame = canvas->RootFrame(displayWidth, displayHeight);
    // Gathered bottom-up, applied top-down, as LayoutIn needs the parent's frame first; an object
    // without a RectTransform passes that frame on unchanged.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const auto* rt = (*it)->GetComponent<RectTransform>()) frame = rt->LayoutIn(frame);
    return frame;
}

UiFrame RectTransform::ComputeFrame(int displayWidth, int displayHeight, bool* onCanvas) const {
    bool on_canvas = false;
    UiFrame parent = ComputeParentFrame(displayWidth, displayHeight, &on_canvas);
    if (onCanvas) *onCanvas = on_canvas;
    if (!on_canvas) return {};
    // The canvas's own rectangle is the display; its RectTransform does not move it.
    if (Canvas::RootOf(gameObject())->gameObject() == gameObject()) return parent;
    return LayoutIn(parent);
}

void RectTransform::PlacePivotAt(glm::vec2 pixels, int displayWidth, int displayHeight) {
    bool on_canvas = false;
    UiFrame parent = ComputeParentFrame(displayWidth, displayHeight, &on_canvas);
    // A parent scaled to zero has no inverse matrix.
    if (!on_canvas || parent.pixelScale() <= 0.0f) return;
    const glm::vec2 local = glm::vec2(glm::inverse(parent.localToScreen) * glm::vec3(pixels, 1.0f));
    const glm::vec2 reference =
        parent.rectMin + parent.rectSize * glm::mix(anchorMin, anchorMax, pivot);
    // Solves LayoutIn's position = reference + anchoredPosition for the offset.
    anchoredPosition = local - reference;
}

void RectTransform::GetScreenCorners(int displayWidth, int displayHeight,
                                     glm::vec2 corners[4]) const {
    UiFrame f = ComputeFrame(displayWidth, displayHeight);
    corners[0] = f.ToScreen(f.rectMin);
    corners[1] = f.ToScreen(f.rectMin + glm::vec2(f.rectSize.x, 0.0f));
    corners[2] = f.ToScreen(f.rectMin + f.rectSize);
    corners[3] = f.ToScreen(f.rectMin + glm::vec2(0.0f, f.rectSize.y));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 pixelsFromBottomLeft, int displayWidth,
                                        int displayHeight) const {
    bool on_canvas = false;
    UiFrame f = ComputeFrame(displayWidth, displayHeight, &on_canvas);
    return on_canvas && f.ContainsScreenPoint(pixelsFromBottomLeft);
}

}  // namespace engine
