// BrowserPointerInput: the page's touches and mouse presses as the engine's PointerEvents.
// The page reports positions in CSS pixels from the canvas's top left; pointer positions are
// canvas pixels from the bottom left. Touches take the smallest free pointer id while down (the
// first finger 0, the second 1), the left mouse button is pointer 0. A pause drops what waited
// and releases what was held. Plain C++ so that it is tested natively; the web backend owns one
// and feeds it from the browser's events. Main thread only.
#pragma once

#include <glm/vec2.hpp>
#include <utility>
#include <vector>

#include "engine/platform/events/pointer_events.h"
#include "engine/platform/events/pointer_tracker.h"

namespace engine {

// The canvas as the page lays it out (CSS pixels) and as GL draws it (pixels).
struct CanvasGeometry {
    float cssWidth = 1.0f;
    float cssHeight = 1.0f;
    int pixelWidth = 1;
    int pixelHeight = 1;
};

// A point in CSS pixels from the canvas's top left as a pointer position.
glm::vec2 CssToPointer(glm::vec2 css, const CanvasGeometry& canvas);
// The reverse: a pointer position (pixels from the bottom left) in CSS pixels from the top left.
glm::vec2 PointerToCss(glm::vec2 pixels, const CanvasGeometry& canvas);

class BrowserPointerInput {
  public:
    void SetGeometry(const CanvasGeometry& canvas) { canvas_ = canvas; }
    const CanvasGeometry& geometry() const { return canvas_; }

    // One changed touch; `touch` is the browser's identifier. A cancelled touch is an Up.
    void Touch(PointerPhase phase, long touch, glm::vec2 css);
    // The mouse; only the left button (0) presses, moves count while it is down.
    void Mouse(PointerPhase phase, int button, glm::vec2 css);
    // Hidden page: nothing is queued while paused, and what was held is released once.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

  private:
    CanvasGeometry canvas_;
    bool paused_ = false;
    PointerTracker pointers_;
};

}  // namespace engine
