// One display frame, the tick every host with a display drives: the SDL loop on the desktop,
// the browser's animation frames on the web. PrepareDisplay readies the renderer of a runtime
// whose GL context is current; StepDisplayFrame hands the drawable size to the renderer and
// the UI layout and steps the runtime once, which renders.
#pragma once

#include "engine/render/renderer.h"
#include "engine/time/runtime.h"

namespace app {

// A long stall (a breakpoint, a drag, a tab in the background) counts as this many seconds.
constexpr float kMaxFrameSeconds = 0.1f;
float ClampFrameSeconds(float seconds);

// The runtime's renderer, enabled (a display of this run draws again after an earlier
// Shutdown), drawing the scene's UI, with a main camera added when the scene has none.
engine::Renderer& PrepareDisplay(engine::Runtime& runtime);
// One frame of `seconds` (clamped) at a drawable size of `width` × `height` pixels; hosts read
// the size from their display every frame, never assume it (a resize, a full-screen request
// granted late or not at all). `pixelRatio`: drawable pixels per point (CSS pixel, window unit).
void StepDisplayFrame(engine::Runtime& runtime, engine::Renderer& renderer, int width, int height,
                      float seconds, float pixelRatio = 1.0f);

}  // namespace app
