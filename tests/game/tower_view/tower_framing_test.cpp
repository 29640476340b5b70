// The camera fits the whole tower, chest included, whatever the level's height.
#include <gtest/gtest.h>

#include "app/scene/view_setup.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/core/messenger.h"
#include "game/level/tower.h"
#include "game/level/tower_world.h"
#include "game/physics/treasure.h"

namespace {

class TowerFramingTest : public test_support::TowerWorld {};

TEST_F(TowerFramingTest, EveryHeightFitsInsideTheMargins) {
    app::AddMainCameraAndLight(runtime->scene());
    engine::Camera* camera = engine::Camera::main();
    glm::vec2 screen(engine::Screen::width(), engine::Screen::height());
    float previousDistance = 0.0f;
    for (int floors : {3, 7, 12, 18}) {
        SCOPED_TRACE(floors);
        BuildTower(Level(floors, {}, 0));
        game::Messenger<engine::Ref<game::Tower>>::Broadcast(game::Message::OnTowerReady, tower);
        // The chest's counter and the bottom floor's outer corner are the extremes.
        for (glm::vec3 point : {tower->treasure->transform()->position() + glm::vec3(0, 1, 0),
                                glm::vec3(-1.5f, -0.47f, -1.5f), glm::vec3(1.5f, -0.47f, 1.5f)}) {
            glm::vec3 p = camera->WorldToScreenPoint(point, screen);
            EXPECT_GT(p.z, 0.0f);
            EXPECT_GT(p.x, 0.0f);
            EXPECT_LT(p.x, screen.x);
            EXPECT_GT(p.y, 0.0f);
            EXPECT_LT(p.y, screen.y);
        }
        float distance = glm::length(camera->transform()->position());
        EXPECT_GT(distance, previousDistance) << "taller towers are seen from further away";
        previousDistance = distance;
        engine::Destroy(tower->gameObject());
        runtime->Step();
    }
}

TEST_F(TowerFramingTest, AResizedDisplayIsFramedAgain) {
    app::AddMainCameraAndLight(runtime->scene());
    engine::Camera* camera = engine::Camera::main();
    BuildTower(Level(12, {}, 0));
    game::Messenger<engine::Ref<game::Tower>>::Broadcast(game::Message::OnTowerReady, tower);
    runtime->Step();
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Screen::SetSize(width / 2, height);  // a narrow window
    runtime->Step();
    glm::vec2 narrow(width / 2, height);
    for (glm::vec3 corner : {glm::vec3(-1.5f, -0.47f, 1.5f), glm::vec3(1.5f, -0.47f, -1.5f)}) {
        glm::vec3 p = camera->WorldToScreenPoint(corner, narrow);
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.x, narrow.x);
    }
    engine::Screen::SetSize(width, height);
}

}  // namespace
