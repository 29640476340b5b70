// Screen: the size of the display's drawable area in pixels. The display backend sets it every
// frame (window resizes, HiDPI); without a display it keeps the portrait default, so cameras
// project the same way headless as on screen. One value per world, main thread only.
#pragma once

#include "engine/platform/system/world.h"

namespace engine {

class Screen {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width() { return size().width; }
    static int height() { return size().height; }
    // Ignores sizes below one pixel (a minimised window reports zero).
    static void SetSize(int width, int height) {
        if (width < 1 || height < 1) return;
        size() = {width, height};
    }

  private:
    struct Size {
        int width = kDefaultWidth;
        int height = kDefaultHeight;
    };
    static Size& size() { return World::Current().Get<Size>(); }
};

}  // namespace engine
