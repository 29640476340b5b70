/*
 * Converts between top-left CSS pixels and bottom-left canvas pixels, and passes touches and
 * left-button mouse events, converted with the last geometry set, to one pointer tracker unless
 * input is paused.
 */
#include "engine/backends/web/browser_pointer_input.h"

#include <algorithm>

namespace engine {

glm::vec2 CssToPointer(glm::vec2 css, const CanvasGeometry& canvas) {
    // The floor keeps the division finite for a canvas laid out with no size. A 400x800 CSS canvas
    // with 800x1600 pixels maps (100, 200) to (200, 1200).
    const float sx = static_cast<float>(canvas.pixelWidth) / std::max(1e-3f, canvas.cssWidth);
    const float sy = static_cast<float>(canvas.pixelHeight) / std::max(1e-3f, canvas.cssHeight);
    return {css.x * sx, static_cast<float>(canvas.pixelHeight) - css.y * sy};
}

glm::vec2 PointerToCss(glm::vec2 pixels, const CanvasGeometry& canvas) {
    const float sx = canvas.cssWidth / static_cast<float>(std::max(1, canvas.pixelWidth));
    const float sy = canvas.cssHeight / static_cast<float>(std::max(1, canvas.pixelHeight));
    return {pixels.x * sx, (static_cast<float>(canvas.pixelHeight) - pixels.y) * sy};
}

void BrowserPointerInput::Touch(PointerPhase phase, long touch, glm::vec2 css) {
    if (!paused_) pointers_.Finger(phase, touch, CssToPointer(css, canvas_));
}

void BrowserPointerInput::Mouse(PointerPhase phase, int button, glm::vec2 css) {
    // A move passes whatever its button value; only presses and releases must name button 0.
    if (paused_ || (phase != PointerPhase::Move && button != 0)) return;
    pointers_.Mouse(phase, CssToPointer(css, canvas_));
}

void BrowserPointerInput::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) pointers_.ReleaseAll();
}

}  // namespace engine
