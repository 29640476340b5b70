/*
 * Turns the safe area's rectangle into the panel's anchors as fractions of the display, using the
 * transform that Awake fetched before Start runs.
 */
#include "game/gui/qf_safe_area_panel.h"

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"

namespace game {

void QF_SafeAreaPanel::Awake() {
    panel = GetComponent<engine::RectTransform>();
}

void QF_SafeAreaPanel::Start() {
    ApplySafeArea();
}

void QF_SafeAreaPanel::ApplySafeArea() {
    engine::RectTransform* rt = panel.get();
    if (!rt) return;
    const engine::SafeAreaRect area = engine::SafeArea::rect();
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    // On a 1000 by 2000 display, an area at (0, 100) sized 1000 by 1800 gives anchors (0, 0.05)
    // and (1, 0.95).
    rt->anchorMin = {area.x / w, area.y / h};
    rt->anchorMax = {(area.x + area.width) / w, (area.y + area.height) / h};
}

}  // namespace game
