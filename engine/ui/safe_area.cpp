#include "engine/ui/safe_area.h"

#include <algorithm>

#include "engine/platform/world.h"
#include "engine/render/screen.h"

namespace engine {

namespace {

struct StoredSafeArea {
    std::optional<SafeAreaRect> area;
};

std::optional<SafeAreaRect>& stored() {
    return World::Current().Get<StoredSafeArea>().area;
}

}  // namespace

SafeAreaRect SafeArea::rect() {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const SafeAreaRect full{0, 0, w, h};
    if (!stored()) return full;
    const SafeAreaRect& s = *stored();
    float x0 = std::clamp(s.x, 0.0f, w), y0 = std::clamp(s.y, 0.0f, h);
    float x1 = std::clamp(s.x + s.width, 0.0f, w), y1 = std::clamp(s.y + s.height, 0.0f, h);
    if (x1 <= x0 || y1 <= y0) return full;
    return {x0, y0, x1 - x0, y1 - y0};
}

void SafeArea::Set(std::optional<SafeAreaRect> area) {
    stored() = area;
}

}  // namespace engine
