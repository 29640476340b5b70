/*
 * Creates a WebGL 2 context on the canvas a CSS selector names and keeps its drawing buffer
 * matched to its size on the page. Open sizes the canvas through UpdateSize, then creates the
 * context and makes it current; if either step fails the caller gets null. Later UpdateSize calls
 * measure again and touch the canvas only when the result differs from the stored geometry.
 */
#include "engine/backends/web/web_display.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<WebDisplay> WebDisplay::Open(const std::string& canvas, float maxPixelRatio,
                                             std::string* error) {
    std::unique_ptr<WebDisplay> display(new WebDisplay());
    display->canvas_ = canvas;
    display->max_pixel_ratio_ = maxPixelRatio;
    // Sized first, the canvas's drawing buffer is made once, at its size, with the context.
    display->UpdateSize();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    attributes.stencil = false;
    attributes.antialias = true;
    attributes.premultipliedAlpha = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    // The renderer needs WebGL 2's core only; turning on every extension the browser offers
    // costs tens of milliseconds of the start on a software GPU.
    attributes.enableExtensionsByDefault = false;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvas.c_str(), &attributes);
    // A valid handle is positive; zero or a negative result code means no context.
    if (context <= 0) {
        if (error) *error = "this browser offers no WebGL 2";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        if (error) *error = "the WebGL 2 context cannot be made current";
        return nullptr;
    }
    return display;
}

bool WebDisplay::UpdateSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
    // The cap applies first and the floor last: a device ratio of 3 under a cap of 2 gives 2, and
    // a cap below 0.25 still gives 0.25.
    const double ratio =
        std::max(0.25, std::min(emscripten_get_device_pixel_ratio(), max_pixel_ratio_));
    CanvasGeometry next;
    next.cssWidth = static_cast<float>(std::max(1.0, cssWidth));
    next.cssHeight = static_cast<float>(std::max(1.0, cssHeight));
    next.pixelWidth = std::max(1, static_cast<int>(std::lround(next.cssWidth * ratio)));
    next.pixelHeight = std::max(1, static_cast<int>(std::lround(next.cssHeight * ratio)));
    // The CSS size counts as well as the pixels: 400 wide at ratio 2 and 800 at ratio 1 both make
    // 800 pixels, yet geometry_ must change.
    const bool changed =
        !sized_ || next.cssWidth != geometry_.cssWidth || next.cssHeight != geometry_.cssHeight ||
        next.pixelWidth != geometry_.pixelWidth || next.pixelHeight != geometry_.pixelHeight;
    // Setting a canvas's size clears it even when the numbers are the same, hence the early
    // return.
    if (!changed) return false;
    emscripten_set_canvas_element_size(canvas_.c_str(), next.pixelWidth, next.pixelHeight);
    geometry_ = next;
    sized_ = true;
    return true;
}

}  // namespace engine
