// DisplayInfo: what the engine knows of the display the game draws to: its size in pixels and
// its safe area (the part no notch or rounded corner covers). The window backend sets them;
// tests set them directly. Process-wide values, read on the main thread.
#pragma once

#include <optional>

namespace engine {

// Pixels, from the display's bottom-left corner.
struct SafeAreaRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class DisplayInfo {
  public:
    // Display size in pixels; 540 × 960 until a backend says otherwise.
    static int width();
    static int height();
    static void SetSize(int width, int height);

    // The safe area that was set, clipped to the display; the whole display when none was set
    // or when what was set lies outside it.
    static SafeAreaRect safeArea();
    // Null goes back to the whole display.
    static void SetSafeArea(std::optional<SafeAreaRect> area);
};

}  // namespace engine
