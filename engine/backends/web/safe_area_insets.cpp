/*
 * Scales CSS insets to canvas pixels and cuts them off the canvas, clamping so that the remaining
 * width and height do not go below zero.
 */
#include "engine/backends/web/safe_area_insets.h"

#include <algorithm>

namespace engine {

SafeAreaRect SafeAreaFromInsets(const CssInsets& insets, const CanvasGeometry& canvas) {
    const float sx = static_cast<float>(canvas.pixelWidth) / std::max(1e-3f, canvas.cssWidth);
    const float sy = static_cast<float>(canvas.pixelHeight) / std::max(1e-3f, canvas.cssHeight);
    const float w = static_cast<float>(canvas.pixelWidth);
    const float h = static_cast<float>(canvas.pixelHeight);
    const float left = std::clamp(insets.left * sx, 0.0f, w);
    // Right gets only what left leaves: on a canvas 100 pixels wide, insets of 70 and 50 pixels
    // become 70 and 30, for a width of 0.
    const float right = std::clamp(insets.right * sx, 0.0f, w - left);
    const float top = std::clamp(insets.top * sy, 0.0f, h);
    const float bottom = std::clamp(insets.bottom * sy, 0.0f, h - top);
    // Pixels from the bottom left: the bottom inset is where the area starts.
    return {left, bottom, w - left - right, h - top - bottom};
}

}  // namespace engine
