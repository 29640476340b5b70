/*
 * Keeps either a fixed area or insets for the current world and resolves them against the screen
 * size at each query.
 */
#include "engine/ui/safe_area.h"

#include <algorithm>

#include "engine/platform/system/world.h"
#include "engine/render/screen.h"

namespace engine {

namespace {

struct StoredSafeArea {
    std::optional<SafeAreaRect> area;
    std::optional<SafeAreaInsets> insets;
};

StoredSafeArea& stored() {
    return World::Current().Get<StoredSafeArea>();
}

}  // namespace

SafeAreaRect SafeArea::rect() {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const SafeAreaRect full{0, 0, w, h};
    std::optional<SafeAreaRect> set = stored().area;
    // On a 1000 x 2000 display, insets of 100 at the top and 50 at the bottom give {0, 50, 1000,
    // 1850}.
    if (const auto& in = stored().insets)
        set =
            SafeAreaRect{in->left, in->bottom, w - in->left - in->right, h - in->top - in->bottom};
    if (!set) return full;
    const SafeAreaRect& s = *set;
    // Edges are clamped, not sizes: x = -10 with width 100 becomes 0 to 90.
    float x0 = std::clamp(s.x, 0.0f, w), y0 = std::clamp(s.y, 0.0f, h);
    float x1 = std::clamp(s.x + s.width, 0.0f, w), y1 = std::clamp(s.y + s.height, 0.0f, h);
    if (x1 <= x0 || y1 <= y0) return full;
    return {x0, y0, x1 - x0, y1 - y0};
}

void SafeArea::Set(std::optional<SafeAreaRect> area) {
    // Replacing both fields drops earlier insets, which would otherwise win in rect().
    stored() = {area, std::nullopt};
}

void SafeArea::SetInsets(const SafeAreaInsets& insets) {
    stored() = {std::nullopt, insets};
}

}  // namespace engine
