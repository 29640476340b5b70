#include "game/tower_view/tower_framing.h"

#include <algorithm>
#include <array>
#include <glm/vec3.hpp>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/messenger.h"
#include "game/level/tower.h"

namespace game {

void TowerFraming::OnEnable() {
    Messenger<engine::Ref<Tower>>::AddListener(Message::OnTowerReady,
                                               MakeCallback(this, &TowerFraming::OnTowerReady));
}

void TowerFraming::OnDisable() {
    Messenger<engine::Ref<Tower>>::RemoveListener(Message::OnTowerReady,
                                                  MakeCallback(this, &TowerFraming::OnTowerReady));
}

void TowerFraming::OnTowerReady(engine::Ref<Tower> tower) {
    if (tower.get() == GetComponent<Tower>()) Frame(tower->floorCount());
}

void TowerFraming::Update() {
    if (framedFloors_ > 0 &&
        (engine::Screen::width() != framedWidth_ || engine::Screen::height() != framedHeight_))
        Frame(framedFloors_);
}

void TowerFraming::Frame(int floors) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    framedFloors_ = floors;
    framedWidth_ = engine::Screen::width();
    framedHeight_ = engine::Screen::height();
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
    auto fits = [&](float distance) {
        view->SetPosition(focus - forward * distance);
        for (const glm::vec3& corner : corners) {
            glm::vec3 p = camera->WorldToScreenPoint(corner, screen);
            glm::vec2 at(p.x / screen.x, p.y / screen.y);
            if (p.z <= 0.0f || at.x < margin || at.x > 1.0f - margin || at.y < margin ||
                at.y > 1.0f - margin)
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
