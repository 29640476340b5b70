// WebDisplay: the page's canvas with a current WebGL 2 context. The canvas fills the viewport;
// UpdateSize keeps its drawing buffer at the CSS size times the device's pixel ratio (capped at
// maxPixelRatio; the CSS scales the canvas up), so it follows resizes and rotation. One per page; made before the Renderer, and the context lives
// as long as the page.
#pragma once

#include <memory>
#include <string>

#include "engine/backends/web/browser_pointer_input.h"

namespace engine {

class WebDisplay {
  public:
    // `canvas` is a CSS selector ("#canvas"). Null with `error` when WebGL 2 is missing.
    static std::unique_ptr<WebDisplay> Open(const std::string& canvas, float maxPixelRatio,
                                            std::string* error);

    // Reads the canvas's CSS size and the pixel ratio and resizes the drawing buffer to match.
    // True when anything changed since the last call (always on the first).
    bool UpdateSize();
    const CanvasGeometry& geometry() const { return geometry_; }
    const std::string& canvas() const { return canvas_; }

  private:
    WebDisplay() = default;
    std::string canvas_;
    double max_pixel_ratio_ = 2.0;
    CanvasGeometry geometry_;
    bool sized_ = false;
};

}  // namespace engine
