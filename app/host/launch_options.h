// LaunchOptions: what the command line of `dicetower` asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/safe_area.h"

namespace app {

enum class DisplayMode { Window, Offscreen, Headless };

struct LaunchOptions {
    DisplayMode display = DisplayMode::Window;
    std::optional<int> frames;              // stop after this many frames (required headless)
    std::optional<int> msaa;                // --msaa: samples; none: 4, or 0 on a software GPU
    std::optional<std::string> dataDir;     // --data-dir: persistent data folder
    std::optional<uint64_t> seed;           // --seed: the shared random generator
    std::optional<std::string> screenshot;  // --screenshot FILE (offscreen): PNG of last frame
    std::optional<std::string> assetsDir;   // --assets DIR: another designer data folder
    // --level NAME: play Resources/Levels/NAME.json, tutorial off, the stored progress untouched.
    std::optional<std::string> level;
    // --language CODE: the texts' language for this run (checked once the tables are read).
    std::optional<std::string> language;
    // --safe-area L,T,R,B: pixels a phone's notch, corners and home bar take from each edge.
    std::optional<engine::SafeAreaInsets> safeArea;
    int width = 540;  // --size WxH, in pixels
    int height = 960;
    bool fullscreen = false;
    bool designer = false;  // --designer: the designer's tool keys in the window
    // --autoplay: the built-in player plays `autoplayLevels` levels, then the game quits.
    bool autoplay = false;
    int autoplayLevels = 10;                // --levels N
    std::optional<std::string> reportFile;  // --report FILE: the results as JSON
};

}  // namespace app
