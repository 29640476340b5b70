/*
 * Places the dice camera's viewport on a band of the display, worked out in pixels by Band and
 * handed to the camera by Apply as fractions of the display. Apply runs on enable and again on
 * every update.
 */
#include "game/dice/dice_tray_viewport.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace game {

float DiceTrayViewport::CanvasScale(glm::vec2 reference) {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    reference = engine::Canvas::TurnedReference(reference, w, h);
    return std::min(static_cast<float>(w) / reference.x, static_cast<float>(h) / reference.y);
}

engine::SafeAreaRect DiceTrayViewport::Band(const DiceBandDef& band) {
    engine::SafeAreaRect safe = engine::SafeArea::rect();
    // Landscape gives up the left part of the safe area: at 0.5, a width of 2000 leaves the right
    // 1000.
    if (engine::Canvas::Landscape(engine::Screen::width(), engine::Screen::height())) {
        const float cut = safe.width * band.landscapeLeft;
        safe.x += cut;
        safe.width -= cut;
    }
    const float scale = CanvasScale(band.referenceResolution);
    // Pixels count upwards, so the inset is subtracted: a safe area 1920 high from 0, at scale 1,
    // puts the default band from 1300 to 1730.
    const float top = safe.y + safe.height - band.topInset * scale;
    // A short display shrinks the band to the room left below its top.
    const float height = std::min(band.height * scale, std::max(top - safe.y, 1.0f));
    return {safe.x, top - height, safe.width, height};
}

void DiceTrayViewport::OnEnable() {
    Apply();
}

void DiceTrayViewport::Update() {
    Apply();
}

void DiceTrayViewport::Apply() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    const engine::SafeAreaRect b = Band(band);
    camera->rect = {b.x / w, b.y / h, b.width / w, b.height / h};
}

}  // namespace game
