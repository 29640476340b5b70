/*
 * Turns finger movement in display pixels into a clamped scroll position in canvas units. Begin,
 * Move and End follow one press while Update counts the time since its last move; after End,
 * Update carries the remaining velocity on. Move, JumpTo and Update hand the position to the
 * content through Apply.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/time/runtime.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float ScrollView::UnitsPerPixel() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return 1.0f;
    bool onCanvas = false;
    const UiFrame frame = rect->ComputeFrame(Screen::width(), Screen::height(), &onCanvas);
    if (!onCanvas) return 1.0f;
    const float pixels = std::abs(frame.ToScreen({0.0f, 1.0f}).y - frame.ToScreen({0.0f, 0.0f}).y);
    return pixels > 1e-6f ? 1.0f / pixels : 1.0f;
}

void ScrollView::Begin(glm::vec2 pixels) {
    held_ = true;
    dragging_ = false;
    downAt_ = pixels;
    lastY_ = pixels.y;
    velocity_ = 0.0f;
    heldTime_ = 0.0f;
}

bool ScrollView::Move(glm::vec2 pixels) {
    if (!held_) return false;
    const float unit = UnitsPerPixel();
    if (!dragging_ && std::abs(pixels.y - downAt_.y) * unit < dragSlop) return false;
    dragging_ = true;
    // Display y grows upwards, and so does the content when the finger pushes it up.
    const float delta = (pixels.y - lastY_) * unit;
    // Not updated while the press is within dragSlop, so the first dragging move covers the whole
    // distance from the press point.
    lastY_ = pixels.y;
    position = std::clamp(position + delta, minPosition, maxPosition);
    // Two moves may arrive with no update between them, leaving heldTime_ at 0; the floor keeps
    // the division finite.
    const float dt = std::max(heldTime_, 1.0f / 120.0f);
    velocity_ = 0.5f * velocity_ + 0.5f * delta / dt;
    heldTime_ = 0.0f;
    Apply();
    return true;
}

void ScrollView::End() {
    // A finger that stopped before lifting throws nothing.
    if (!dragging_ || heldTime_ > 0.1f) velocity_ = 0.0f;
    held_ = false;
    dragging_ = false;
}

void ScrollView::JumpTo(float to) {
    velocity_ = 0.0f;
    position = std::clamp(to, minPosition, maxPosition);
    Apply();
}

void ScrollView::Update() {
    const Runtime* runtime = Runtime::Current();
    const float dt = runtime ? runtime->time().unscaledDeltaTime : 0.0f;
    if (held_) {
        heldTime_ += dt;
        return;
    }
    if (velocity_ == 0.0f) return;
    position += velocity_ * dt;
    velocity_ *= std::exp(-deceleration * dt);
    // Exponential decay only approaches zero, so a speed under 5 units per second counts as
    // stopped; reaching either limit ends the flick too.
    if (position <= minPosition || position >= maxPosition || std::abs(velocity_) < 5.0f)
        velocity_ = 0.0f;
    position = std::clamp(position, minPosition, maxPosition);
    Apply();
}

void ScrollView::Apply() {
    if (RectTransform* rect = content.get()) rect->anchoredPosition.y = position;
}

}  // namespace engine
