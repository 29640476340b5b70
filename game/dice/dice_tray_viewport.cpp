#include "game/dice/dice_tray_viewport.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"

namespace game {

engine::SafeAreaRect DiceTrayViewport::Band(float heightPerWidth, float maxHeightFraction) {
    const engine::SafeAreaRect safe = engine::SafeArea::rect();
    const float height = std::min(safe.width * heightPerWidth, safe.height * maxHeightFraction);
    return {safe.x, safe.y + safe.height - height, safe.width, height};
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
    const engine::SafeAreaRect band = Band(heightPerWidth, maxHeightFraction);
    camera->rect = {band.x / w, band.y / h, band.width / w, band.height / h};
}

}  // namespace game
