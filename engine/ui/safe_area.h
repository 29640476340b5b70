// SafeArea: the part of the display that no notch or rounded corner covers, in pixels from the
// display's bottom-left corner. The platform backend sets it; unset, it is the whole display
// (engine::Screen's size), as on a desktop. Insets (a phone's notch and home bar, say, from
// the --safe-area option) follow the display's size. One per world, main thread only.
#pragma once

#include <optional>

#include "engine/math/safe_area_rect.h"

namespace engine {

// Pixels cut from each edge of the display.
struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class SafeArea {
  public:
    // What was set, clipped to the display; the whole display when nothing was set or when
    // what was set lies outside it.
    static SafeAreaRect rect();
    // Null goes back to the whole display.
    static void Set(std::optional<SafeAreaRect> area);
    // The display less these insets, at whatever size the display has.
    static void SetInsets(const SafeAreaInsets& insets);
};

}  // namespace engine
