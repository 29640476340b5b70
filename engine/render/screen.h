// Screen: the size of the display's drawable area in pixels. The display backend sets it every
// frame (window resizes, HiDPI); without a display it keeps the portrait default, so cameras
// project the same way headless as on screen. Process-wide value, main thread only.
#pragma once

namespace engine {

class Screen {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width() { return width_; }
    static int height() { return height_; }
    // Ignores sizes below one pixel (a minimised window reports zero).
    static void SetSize(int width, int height) {
        if (width < 1 || height < 1) return;
        width_ = width;
        height_ = height;
    }

  private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace engine
