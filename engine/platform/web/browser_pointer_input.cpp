/*
 * Turns touches and mouse input in CSS pixels into PointerEvents in canvas pixels. Touch and Mouse
 * filter what arrives; Emit pushes the event and remembers the pointer in held_ until its Up.
 * SetPaused(true) releases what held_ remembers, and input is then ignored until the pause ends.
 */
#include "engine/platform/web/browser_pointer_input.h"

#include <algorithm>

namespace engine {

// Flips y, as CSS counts down from the top. On an 800x600 pixel canvas shown at 400x300, css (100,
// 50) becomes (200, 500).
glm::vec2 CssToPointer(glm::vec2 css, const CanvasGeometry& canvas) {
    const float sx = static_cast<float>(canvas.pixelWidth) / std::max(1e-3f, canvas.cssWidth);
    const float sy = static_cast<float>(canvas.pixelHeight) / std::max(1e-3f, canvas.cssHeight);
    return {css.x * sx, static_cast<float>(canvas.pixelHeight) - css.y * sy};
}

glm::vec2 PointerToCss(glm::vec2 pixels, const CanvasGeometry& canvas) {
    const float sx = canvas.cssWidth / static_cast<float>(std::max(1, canvas.pixelWidth));
    const float sy = canvas.cssHeight / static_cast<float>(std::max(1, canvas.pixelHeight));
    return {pixels.x * sx, (static_cast<float>(canvas.pixelHeight) - pixels.y) * sy};
}

void BrowserPointerInput::Emit(const PointerEvent& event) {
    PointerEvents::Push(event);
    // Drops the pointer's older event, so held_ has one entry per pointer, at its latest position.
    std::erase_if(held_, [&](const PointerEvent& e) {
        return e.source == event.source && e.pointerId == event.pointerId;
    });
    if (event.phase != PointerPhase::Up) held_.push_back(event);
}

int BrowserPointerInput::TouchIndex(long touch, bool allocate) {
    for (const auto& [id, index] : touches_)
        if (id == touch) return index;
    if (!allocate) return -1;
    int index = 0;
    // Takes the lowest free index: with 0 and 2 in use, a new finger gets 1.
    while (std::any_of(touches_.begin(), touches_.end(),
                       [&](const auto& t) { return t.second == index; }))
        ++index;
    touches_.emplace_back(touch, index);
    return index;
}

void BrowserPointerInput::Touch(PointerPhase phase, long touch, glm::vec2 css) {
    if (paused_) return;
    // A finger that went down before a pause is not known again: its moves and its lift are
    // ignored, as its release was already sent.
    int index = TouchIndex(touch, phase == PointerPhase::Down);
    if (index < 0) return;
    Emit({phase, CssToPointer(css, canvas_), index, PointerSource::Touch});
    if (phase == PointerPhase::Up)
        std::erase_if(touches_, [&](const auto& t) { return t.first == touch; });
}

void BrowserPointerInput::Mouse(PointerPhase phase, int button, glm::vec2 css) {
    if (paused_) return;
    if (phase == PointerPhase::Move) {
        if (!mouse_down_) return;
    } else {
        bool down = phase == PointerPhase::Down;
        // A repeated Down or a stray Up changes nothing, so presses and releases stay paired.
        if (button != 0 || down == mouse_down_) return;
        mouse_down_ = down;
    }
    Emit({phase, CssToPointer(css, canvas_), 0, PointerSource::Mouse});
}

void BrowserPointerInput::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!paused) return;
    // Cleared before the releases are pushed, or they would be lost with the queue.
    PointerEvents::Clear();
    for (PointerEvent release : held_) {
        release.phase = PointerPhase::Up;
        PointerEvents::Push(release);
    }
    held_.clear();
    touches_.clear();
    mouse_down_ = false;
}

}  // namespace engine
