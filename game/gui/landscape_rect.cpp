/*
 * Polls the display size each frame and swaps the rect between its portrait and landscape values
 * when the orientation changes.
 */
#include "game/gui/landscape_rect.h"

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

void LandscapeRect::Start() {
    Apply(engine::Screen::width(), engine::Screen::height());
}

void LandscapeRect::Update() {
    Apply(engine::Screen::width(), engine::Screen::height());
}

void LandscapeRect::Apply(int displayWidth, int displayHeight) {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    // The rect must be read before the first write below, or the portrait place would be lost.
    if (!kept_) {
        portrait_ = {rect->anchorMin, rect->anchorMax, rect->pivot, rect->sizeDelta,
                     rect->anchoredPosition};
        kept_ = true;
    }
    const int landscape = engine::Canvas::Landscape(displayWidth, displayHeight) ? 1 : 0;
    // applied_ starts at -1, so the first call writes in either orientation; later calls leave the
    // rect alone until the display turns.
    if (landscape == applied_) return;
    applied_ = landscape;
    const Place place =
        landscape ? Place{anchorMin, anchorMax, pivot, size, position} : portrait_;
    rect->anchorMin = place.anchorMin;
    rect->anchorMax = place.anchorMax;
    rect->pivot = place.pivot;
    rect->sizeDelta = place.size;
    rect->anchoredPosition = place.position;
}

}  // namespace game
