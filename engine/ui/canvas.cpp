/*
 * Turns a display size into a canvas's scale and root frame, and keeps enabled canvases in a
 * registry. RootFrame takes its scale from ScaleFactor, which first turns the reference resolution
 * to match the display's orientation.
 */
#include "engine/ui/canvas.h"

#include "engine/render/camera.h"
#include "engine/render/component_registry.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

const EnumNames<CanvasScaleMode>& CanvasScaleModeNames() {
    static const EnumNames<CanvasScaleMode> names{
        {{CanvasScaleMode::Expand, "Expand"},
         {CanvasScaleMode::MatchWidthOrHeight, "MatchWidthOrHeight"}}};
    return names;
}

void Canvas::CheckRecord(const Canvas& canvas, const FieldPlace& at) {
    // The negated comparison also rejects NaN, which a plain `<= 0` test would let through.
    if (!(canvas.referenceResolution.x > 0) || !(canvas.referenceResolution.y > 0))
        at.Fail("referenceResolution", "must be above 0 both ways");
}

Canvas::~Canvas() {
    ComponentRegistry<Canvas>::Remove(this);
}

void Canvas::OnEnable() {
    ComponentRegistry<Canvas>::Add(this);
}

void Canvas::OnDisable() {
    ComponentRegistry<Canvas>::Remove(this);
}

glm::vec2 Canvas::TurnedReference(glm::vec2 reference, int displayWidth, int displayHeight) {
    if (displayWidth == displayHeight) return reference;
    const bool wide = displayWidth > displayHeight;
    // Swaps the axes when the orientations differ: a 1080x1920 reference on a 1920x1080 display
    // becomes 1920x1080. A square reference is the same either way.
    return wide == (reference.x > reference.y) ? reference : glm::vec2(reference.y, reference.x);
}

float Canvas::ScaleFactor(int displayWidth, int displayHeight) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const glm::vec2 reference = TurnedReference(referenceResolution, displayWidth, displayHeight);
    float fitWidth = static_cast<float>(std::max(displayWidth, 1)) / reference.x;
    float fitHeight = static_cast<float>(std::max(displayHeight, 1)) / reference.y;
    if (scaleMode == CanvasScaleMode::Expand) return std::min(fitWidth, fitHeight);
    float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blends in log space, so opposite ratios cancel: fits of 2 and 0.5 at t = 0.5 give 1, where a
    // plain average would give 1.25. The floor of 1 pixel above keeps both logarithms finite.
    return std::exp2((1.0f - t) * std::log2(fitWidth) + t * std::log2(fitHeight));
}

UiFrame Canvas::RootFrame(int displayWidth, int displayHeight) const {
    const float s = ScaleFactor(displayWidth, displayHeight);
    const glm::vec2 display(static_cast<float>(std::max(displayWidth, 0)),
                            static_cast<float>(std::max(displayHeight, 0)));
    UiFrame frame;
    glm::vec2 centre = display * 0.5f;
    if (followWorldPosition)
        if (Camera* camera = Camera::main())
            centre = glm::vec2(camera->WorldToScreenPoint(transform()->position(), display));
    // The matrix is given by columns, so the last three numbers move the canvas origin to
    // `centre`. At s = 2 a 1920x1080 display yields a 960x540 rectangle starting at (-480, -270).
    frame.localToScreen = glm::mat3(s, 0, 0, 0, s, 0, centre.x, centre.y, 1);
    frame.rectSize = display / s;
    frame.rectMin = -0.5f * frame.rectSize;
    return frame;
}

bool Canvas::IsVisible(int displayWidth, int displayHeight) const {
    if (!followWorldPosition) return true;
    Camera* camera = Camera::main();
    if (!camera) return false;
    glm::vec2 display(static_cast<float>(displayWidth), static_cast<float>(displayHeight));
    return camera->WorldToScreenPoint(transform()->position(), display).z > 0.0f;
}

Canvas* Canvas::RootOf(const GameObject* object) {
    Canvas* root = nullptr;
    for (const GameObject* o = object; o;) {
        // The walk goes on after a hit, so the topmost enabled canvas wins and disabled ones are
        // passed over; the result is null when there is none.
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
        Transform* parent = o->transform()->parent();
        o = parent ? parent->gameObject() : nullptr;
    }
    return root;
}

}  // namespace engine
