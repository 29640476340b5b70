/*
 * Converts the safe area from pixels to anchor fractions.
 */
#include "engine/ui/safe_area_panel.h"

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"

namespace engine {

void SafeAreaPanel::ApplySafeArea() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const SafeAreaRect area = SafeArea::rect();
    // The size delta and anchored position are left alone, so both must be zero for an exact fit.
    rt->anchorMin = {area.x / w, area.y / h};
    rt->anchorMax = {(area.x + area.width) / w, (area.y + area.height) / h};
}

}  // namespace engine
