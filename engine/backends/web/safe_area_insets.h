// The page's safe-area insets (CSS env(safe-area-inset-*), CSS pixels) as the engine's safe
// area in canvas pixels from the bottom left. Plain C++, tested natively.
#pragma once

#include "engine/backends/web/browser_pointer_input.h"
#include "engine/math/safe_area_rect.h"

namespace engine {

struct CssInsets {
    float top = 0, right = 0, bottom = 0, left = 0;
};

// Negative insets count as none; insets wider than the canvas leave an empty area.
SafeAreaRect SafeAreaFromInsets(const CssInsets& insets, const CanvasGeometry& canvas);

}  // namespace engine
