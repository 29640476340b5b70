// The camera fits the whole tower, chest included, whatever the level's height.
#include <gtest/gtest.h>

#include "app/scene/view_setup.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/core/bus.h"
#include "game/level/tower.h"
#include "game/level/tower_world.h"
#include "game/physics/treasure.h"
#include "game/tower_view/tower_framing.h"

namespace {

// Each test adds the main camera, builds a tower, broadcasts OnTowerReady so the camera is placed
// for it, then projects points of the tower to pixels and compares them with the display's edges
// or with the reserved bands. The camera has to exist before the broadcast, and the screen size is
// shared static state, so tests that change it set it back at the end.
class TowerFramingTest : public test_support::TowerWorld {};

TEST_F(TowerFramingTest, EveryHeightFitsInsideTheMargins) {
    app::AddMainCameraAndLight(runtime->scene());
    engine::Camera* camera = engine::Camera::main();
    glm::vec2 screen(engine::Screen::width(), engine::Screen::height());
    // Starts at zero, so the first tower only has to put the camera away from the world origin;
    // each later one must beat the tower before it.
    float previousDistance = 0.0f;
    for (int floors : {3, 7, 12, 18}) {
        SCOPED_TRACE(floors);
        BuildTower(Level(floors, {}, 0));
        // The projections below follow with no frame stepped, so the framing has to be complete
        // when the broadcast returns.
        game::Bus<game::Message::OnTowerReady>::Broadcast(tower);
        // The chest's counter and the bottom floor's outer corner are the extremes.
        for (glm::vec3 point : {tower->treasure->transform()->position() + glm::vec3(0, 1, 0),
                                glm::vec3(-1.5f, -0.47f, -1.5f), glm::vec3(1.5f, -0.47f, 1.5f)}) {
            glm::vec3 p = camera->WorldToScreenPoint(point, screen);
            // A point behind the camera can still project to x and y within the display, so depth
            // is checked too.
            EXPECT_GT(p.z, 0.0f);
            EXPECT_GT(p.x, 0.0f);
            EXPECT_LT(p.x, screen.x);
            EXPECT_GT(p.y, 0.0f);
            EXPECT_LT(p.y, screen.y);
        }
        float distance = glm::length(camera->transform()->position());
        EXPECT_GT(distance, previousDistance) << "taller towers are seen from further away";
        previousDistance = distance;
        // The old tower goes, and a frame runs, before the next is built, so each pass frames one
        // tower.
        engine::Destroy(tower->gameObject());
        runtime->Step();
    }
}

TEST_F(TowerFramingTest, AResizedDisplayIsFramedAgain) {
    app::AddMainCameraAndLight(runtime->scene());
    engine::Camera* camera = engine::Camera::main();
    BuildTower(Level(12, {}, 0));
    game::Bus<game::Message::OnTowerReady>::Broadcast(tower);
    runtime->Step();
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Screen::SetSize(width / 2, height);  // a narrow window
    // OnTowerReady is not sent again: a frame after the size change must be enough to reframe.
    runtime->Step();
    glm::vec2 narrow(width / 2, height);
    for (glm::vec3 corner : {glm::vec3(-1.5f, -0.47f, 1.5f), glm::vec3(1.5f, -0.47f, -1.5f)}) {
        glm::vec3 p = camera->WorldToScreenPoint(corner, narrow);
        // Only x is checked, as only the width was halved.
        EXPECT_GT(p.x, 0.0f);
        EXPECT_LT(p.x, narrow.x);
    }
    engine::Screen::SetSize(width, height);
}

// From a 9:16 phone to a 9:21 one, short towers and tall: the tower stays between the band kept
// for the dice tray and its messages and the bottom bar, and it fills the height between them or
// the display's width, so no wide band of sky is left over it.
TEST_F(TowerFramingTest, TheTowerUsesTheSpaceBetweenTheTrayAndTheBottomBar) {
    app::AddMainCameraAndLight(runtime->scene());
    engine::Camera* camera = engine::Camera::main();
    const int width = engine::Screen::width(), height = engine::Screen::height();
    for (glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(1080, 2340), glm::ivec2(1080, 2520),
                            glm::ivec2(720, 1280)}) {
        engine::Screen::SetSize(size.x, size.y);
        for (int floors : {3, 7, 12}) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << ", " << floors);
            BuildTower(Level(floors, {}, 0));
            game::Bus<game::Message::OnTowerReady>::Broadcast(tower);
            const auto* framing = tower->GetComponent<game::TowerFraming>();
            ASSERT_NE(framing, nullptr);
            // The smaller ratio wins: with a 1080x1920 reference, a 720x1280 display would give
            // 2/3, and a 1080x2340 one min(1, 1.22) = 1.
            const float scale = std::min(size.x / framing->referenceResolution.x,
                                         size.y / framing->referenceResolution.y);
            // Screen y grows upwards, so the top reserve is taken off the height while the bottom
            // one counts from zero.
            const float top = size.y - framing->topReserve * scale;
            const float bottom = framing->bottomReserve * scale;
            // Bounds start inverted, low at the far corner and high at zero, so the projected
            // points pull them into place.
            glm::vec2 low(size.x, size.y), high(0.0f);
            const glm::vec3 counter =
                tower->treasure->transform()->position() + glm::vec3(0, 0.95f, 0);
            for (glm::vec3 point : {counter, glm::vec3(-1.5f, -0.47f, -1.5f),
                                    glm::vec3(1.5f, -0.47f, 1.5f), glm::vec3(-1.5f, -0.47f, 1.5f),
                                    glm::vec3(1.5f, -0.47f, -1.5f)}) {
                glm::vec3 p = camera->WorldToScreenPoint(point, glm::vec2(size));
                low = glm::min(low, glm::vec2(p));
                high = glm::max(high, glm::vec2(p));
            }
            EXPECT_GE(low.y, bottom) << "the bottom floor over the bottom bar";
            EXPECT_LE(high.y, top) << "the chest's counter under the tray's band";
            EXPECT_GE(low.x, 0.0f);
            EXPECT_LE(high.x, size.x);
            // Either span will do, since width or height may limit the fit: a 1000 px band needs
            // 800 px of tower, a 1080 px display 864 px across.
            const bool fillsHeight = high.y - low.y >= 0.8f * (top - bottom);
            const bool fillsWidth = high.x - low.x >= 0.8f * size.x;
            EXPECT_TRUE(fillsHeight || fillsWidth)
                << "height " << high.y - low.y << " of " << top - bottom << ", width "
                << high.x - low.x << " of " << size.x;
            // When width is the limit, height is left over; the gap above the counter may be at
            // most a tenth of the band, 150 px of 1500.
            if (fillsWidth && !fillsHeight) {
                EXPECT_LE(top - high.y, 0.1f * (top - bottom)) << "a narrow tower sits up top";
            }
            engine::Destroy(tower->gameObject());
            runtime->Step();
        }
    }
    engine::Screen::SetSize(width, height);
}

}  // namespace
