// Runs the game with a display: a window (real frame times, vsync) or the offscreen driver
// (fixed 1/60 s steps, optional PNG of the last frame). The scene is already built in
// `runtime`. A `player` (the autoplayer) looks at the game before every frame, and the run
// ends once it is done. Returns the process exit status.
#pragma once

#include "app/host/launch_options.h"
#include "engine/time/runtime.h"

namespace app {

class Autoplayer;

int RunWithDisplay(const LaunchOptions& options, engine::Runtime& runtime,
                   Autoplayer* player = nullptr);

}  // namespace app
