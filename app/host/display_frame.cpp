/*
 * Readies the renderer once, then advances the runtime frame by frame at the size the host passes
 * in.
 */
#include "app/host/display_frame.h"

#include <algorithm>

#include "app/scene/view_setup.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_draw_list.h"

namespace app {

// A stall of 2.5 s becomes 0.1, a negative time 0; 1/60 passes unchanged.
float ClampFrameSeconds(float seconds) {
    return std::clamp(seconds, 0.0f, kMaxFrameSeconds);
}

engine::Renderer& PrepareDisplay(engine::Runtime& runtime) {
    engine::Renderer& renderer = runtime.Service<engine::Renderer>();
    renderer.SetEnabled(true);
    // Holds the runtime by reference, so it must outlive this callback.
    renderer.SetUiSource([&runtime](int w, int h, engine::UiDrawList& out) {
        engine::BuildUiDrawList(runtime.scene(), w, h, out);
    });
    if (!runtime.scene().FindObjectOfType<engine::Camera>()) AddMainCameraAndLight(runtime.scene());
    return renderer;
}

void StepDisplayFrame(engine::Runtime& runtime, engine::Renderer& renderer, int width, int height,
                      float seconds, float pixelRatio) {
    // The sizes go in before Step, which renders with them.
    renderer.SetFramebufferSize(width, height);
    engine::Screen::SetSize(width, height);
    engine::Screen::SetPixelRatio(pixelRatio);
    runtime.Step(ClampFrameSeconds(seconds));
}

}  // namespace app
