/*
 * Keeps the display size and safe area in one function-local static, built on first use. The safe
 * area is stored as given and clipped on reading, so it follows later size changes.
 */
#include "engine/ui/display_info.h"

#include <algorithm>

namespace engine {

namespace {

struct State {
    int width = 540;
    int height = 960;
    std::optional<SafeAreaRect> safeArea;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

int DisplayInfo::width() {
    return state().width;
}
int DisplayInfo::height() {
    return state().height;
}

void DisplayInfo::SetSize(int width, int height) {
    state().width = std::max(0, width);
    state().height = std::max(0, height);
}

SafeAreaRect DisplayInfo::safeArea() {
    const auto w = static_cast<float>(state().width), h = static_cast<float>(state().height);
    SafeAreaRect full{0, 0, w, h};
    if (!state().safeArea) return full;
    const SafeAreaRect& s = *state().safeArea;
    // Clips the edges, not the size: on a 960-high display, y = -20 with height 500 becomes y = 0
    // with height 480.
    float x0 = std::clamp(s.x, 0.0f, w), y0 = std::clamp(s.y, 0.0f, h);
    float x1 = std::clamp(s.x + s.width, 0.0f, w), y1 = std::clamp(s.y + s.height, 0.0f, h);
    if (x1 <= x0 || y1 <= y0) return full;
    return {x0, y0, x1 - x0, y1 - y0};
}

void DisplayInfo::SetSafeArea(std::optional<SafeAreaRect> area) {
    state().safeArea = area;
}

}  // namespace engine
