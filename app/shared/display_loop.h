// Runs the game with a display: a window (real frame times, vsync) or the offscreen driver
// (fixed 1/60 s steps, optional PNG of the last frame). The scene is already built in
// `runtime`. Returns the process exit status.
#pragma once

#include "app/shared/launch_options.h"
#include "engine/time/runtime.h"

namespace app {

int RunWithDisplay(const LaunchOptions& options, engine::Runtime& runtime);

}  // namespace app
