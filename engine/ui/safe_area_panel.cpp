#include "engine/ui/safe_area_panel.h"

#include "engine/scene/game_object.h"
#include "engine/ui/display_info.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void SafeAreaPanel::ApplySafeArea() {
    RectTransform* rt = GetComponent<RectTransform>();
    const auto w = static_cast<float>(DisplayInfo::width());
    const auto h = static_cast<float>(DisplayInfo::height());
    if (!rt || w <= 0 || h <= 0) return;
    SafeAreaRect area = DisplayInfo::safeArea();
    rt->anchorMin = {area.x / w, area.y / h};
    rt->anchorMax = {(area.x + area.width) / w, (area.y + area.height) / h};
}

}  // namespace engine
