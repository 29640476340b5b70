// Screen: the size of the display's drawable area in pixels, and how many of them make one
// point (a CSS pixel on the web, a window unit on a HiDPI desktop). The display backend sets
// both every frame (window resizes, HiDPI); without a display it keeps the portrait default and
// one pixel a point, so cameras project the same way headless as on screen. One value per
// world, main thread only.
#pragma once

#include "engine/platform/system/world.h"

namespace engine {

class Screen {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width() { return size().width; }
    static int height() { return size().height; }
    // Pixels per point; 1 unless the backend says otherwise.
    static float pixelRatio() { return size().pixelRatio; }
    // Ignores sizes below one pixel (a minimised window reports zero).
    static void SetSize(int width, int height) {
        if (width < 1 || height < 1) return;
        size().width = width;
        size().height = height;
    }
    // Ignores ratios that are not positive (a size read before the window was shown).
    static void SetPixelRatio(float ratio) {
        if (ratio > 0.0f) size().pixelRatio = ratio;
    }

  private:
    struct Size {
        int width = kDefaultWidth;
        int height = kDefaultHeight;
        float pixelRatio = 1.0f;
    };
    static Size& size() { return World::Current().Get<Size>(); }
};

}  // namespace engine
