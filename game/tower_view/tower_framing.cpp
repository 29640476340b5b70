#include "game/tower_view/tower_framing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/safe_area.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/messenger.h"
#include "game/level/tower.h"

namespace game {

void TowerFraming::OnEnable() {
    subscriptions_.Add(Message::OnTowerReady, this, &TowerFraming::OnTowerReady);
}

void TowerFraming::OnDisable() {
    subscriptions_.Clear();
}

void TowerFraming::OnTowerReady(engine::Ref<Tower> tower) {
    if (tower.get() == GetComponent<Tower>()) Frame(tower->floorCount());
}

namespace {

// The part of the display the tower may use, pixels from the bottom left: the safe area without
// the reserves at its top and bottom (canvas units, scaled as the canvases are).
engine::SafeAreaRect FramedArea(glm::vec2 reference, float top, float bottom) {
    engine::SafeAreaRect area = engine::SafeArea::rect();
    const float scale = std::min(static_cast<float>(engine::Screen::width()) / reference.x,
                                 static_cast<float>(engine::Screen::height()) / reference.y);
    // A display too small for both leaves the tower a tenth of the safe area at least.
    const float keep = std::max(area.height - (top + bottom) * scale, 0.1f * area.height);
    const float cut = area.height - keep;
    const float below = top + bottom > 0.0f ? cut * bottom / (top + bottom) : 0.0f;
    area.y += below;
    area.height = keep;
    return area;
}

}  // namespace

void TowerFraming::Update() {
    if (framedFloors_ <= 0) return;
    const engine::SafeAreaRect area = FramedArea(referenceResolution, topReserve, bottomReserve);
    if (engine::Screen::width() != framedWidth_ || engine::Screen::height() != framedHeight_ ||
        area.y != framedBottom_ || area.y + area.height != framedTop_)
        Frame(framedFloors_);
}

void TowerFraming::Frame(int floors) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    framedFloors_ = floors;
    framedWidth_ = engine::Screen::width();
    framedHeight_ = engine::Screen::height();
    const engine::SafeAreaRect area = FramedArea(referenceResolution, topReserve, bottomReserve);
    framedBottom_ = area.y;
    framedTop_ = area.y + area.height;
    const float floorHeight = GameplayConfiguration::instance().FloorHeight;
    const float bottom = -groundDepth;
    const float top = (floors - 1) * floorHeight + floorHeight * 0.5f + headroom;
    const glm::vec3 focus(0.0f, (bottom + top) * 0.5f, 0.0f);
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[i] = {i & 1 ? halfWidth : -halfWidth, i & 2 ? top : bottom,
                      i & 4 ? halfWidth : -halfWidth};

    engine::Transform* view = camera->transform();
    const glm::vec3 forward = view->forward();
    const glm::vec2 screen(static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height()));
    // Margins are fractions of the display, inside the area.
    const glm::vec2 low(area.x + margin * screen.x, area.y + margin * screen.y);
    const glm::vec2 high(area.x + area.width - margin * screen.x,
                         area.y + area.height - margin * screen.y);
    // The tower's centre goes to the middle of the area: the camera slides along its own right
    // and up (keeping its view direction) by what puts the centre there at this distance.
    const glm::vec2 middle((low + high) * 0.5f);
    const glm::vec2 ndc(middle.x / screen.x * 2.0f - 1.0f, middle.y / screen.y * 2.0f - 1.0f);
    const float aspect = camera->aspect(screen);
    const glm::vec3 right = view->right(), up = view->up();
    auto fits = [&](float distance) {
        float halfHeight = camera->projection == engine::CameraProjection::Orthographic
                               ? camera->orthographicSize
                               : distance * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        view->SetPosition(focus - forward * distance - up * (ndc.y * halfHeight) -
                          right * (ndc.x * halfHeight * aspect));
        for (const glm::vec3& corner : corners) {
            glm::vec3 p = camera->WorldToScreenPoint(corner, screen);
            if (p.z <= 0.0f || p.x < low.x || p.x > high.x || p.y < low.y || p.y > high.y)
                return false;
        }
        return true;
    };
    // The nearest distance at which every corner is inside the margins.
    float nearD = 2.0f, farD = 200.0f;
    for (int i = 0; i < 40; ++i) {
        float mid = 0.5f * (nearD + farD);
        (fits(mid) ? farD : nearD) = mid;
    }
    fits(farD);
}

}  // namespace game
