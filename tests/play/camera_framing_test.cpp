// The camera after a move, through the real game on displays from 9:16 to 9:21 and a tablet:
// it stays put while the move plays and while a finger is down, then eases to frame the tower
// still standing, which then fills its part of the display again.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/host/state_snapshot.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/safe_area.h"
#include "game/core/gameplay_configuration.h"
#include "game/level/tower.h"
#include "game/tower_view/tower_framing.h"
#include "play/play_world.h"

namespace {

using game::DiceGameplayType;
using game::GameState;

class CameraFramingTest : public test_support::PlayWorld {
  protected:
    glm::vec3 CameraAt() const { return engine::Camera::main()->transform()->position(); }
    // The standing tower's box (the ground to the chest's top) on the display, pixels:
    // lowest and highest y, then the width it spans.
    glm::vec3 TowerExtent() const {
        const float floorHeight = game::GameplayConfiguration::instance().FloorHeight;
        const int height = tower()->FindTowerHeight();
        const float top = height * floorHeight + 1.0f;
        float low = 1e9f, high = -1e9f, left = 1e9f, right = -1e9f;
        for (float x : {-1.5f, 1.5f})
            for (float y : {-0.5f, top})
                for (float z : {-1.5f, 1.5f}) {
                    glm::vec3 p = engine::Camera::main()->WorldToScreenPoint({x, y, z});
                    low = std::min(low, p.y), high = std::max(high, p.y);
                    left = std::min(left, p.x), right = std::max(right, p.x);
                }
        return {low, high, right - left};
    }
};

TEST_F(CameraFramingTest, AfterTheDropsTheCameraEasesToFrameTheStandingTower) {
    struct Display {
        int width, height;
    };
    for (Display d : {Display{720, 1280}, Display{720, 1680}, Display{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(d.width) + "x" + std::to_string(d.height));
        onWorldMade = [d] {
            engine::Screen::SetSize(d.width, d.height);
            engine::SafeArea::SetInsets({0, 0, 0, 0});
        };
        // Lone centre blocks on full floors: each pull of one takes a floor away.
        game::LevelSO level = Level(DiceGameplayType::Classic, 8, 0);
        for (int f = 2; f < 8; ++f) level.blockArrangement[f] = game::BlockArrangement::OneCenter;
        Start({level}, 3);
        const glm::vec3 start = TowerExtent();
        const float startSpan = start.y - start.x;

        int pulls = 0;
        while (tower()->FindTowerHeight() > 4 && pulls++ < 20) {
            auto safe = AllowedBlocks(true);
            ASSERT_FALSE(safe.empty());
            Press(ScreenPointOf(safe.back()));  // the highest: a lone centre when one is allowed
            // The move plays with the camera where it was.
            const glm::vec3 before = CameraAt();
            for (int i = 0; i < 600 && inputLocked() && state() == GameState::Gameplay; ++i) {
                runtime->Step();
                ASSERT_EQ(CameraAt(), before) << "the camera moved during the move";
            }
            // A finger down on the sky holds the camera still however long it stays.
            engine::PointerEvents::Push({engine::PointerPhase::Down, {4.0f, 4.0f}, 0});
            runtime->Advance(1.5f);
            EXPECT_EQ(CameraAt(), before) << "the camera moved under a finger";
            engine::PointerEvents::Push({engine::PointerPhase::Up, {4.0f, 4.0f}, 0});
            Settle();
        }
        ASSERT_EQ(state(), GameState::Gameplay);
        ASSERT_LE(tower()->FindTowerHeight(), 4);
        runtime->Advance(1.5f);
        auto* framing = tower()->GetComponent<game::TowerFraming>();
        EXPECT_EQ(framing->framedFloors(), tower()->FindTowerHeight());
        EXPECT_FALSE(framing->easing());
        const glm::vec3 now = TowerExtent();
        EXPECT_GE(now.x, 0.0f);
        EXPECT_LE(now.y, static_cast<float>(d.height));
        EXPECT_LE(now.z, static_cast<float>(d.width));
        // Framed as a tower of its height: as large as the taller tower was, across or up.
        EXPECT_TRUE(now.y - now.x >= 0.95f * startSpan || now.z >= 0.9f * start.z * 1.0f)
            << "the lower tower spans " << now.y - now.x << " px of " << startSpan
            << " before, " << now.z << " px across of " << start.z;
        EXPECT_GT(now.z, start.z * 1.1f) << "it came nearer";
        runtime.reset();
        env.reset();
    }
}

// A fast player taps where the state hook says a block is; the camera must not move it away
// between the hook's answer and the tap: no block or chest is listed while a reframe is due.
TEST_F(CameraFramingTest, WhatTheHookListsStaysWhereItIsUntilTheNextMove) {
    onWorldMade = [] {
        engine::Screen::SetSize(720, 1280);
        engine::SafeArea::SetInsets({0, 0, 0, 0});
    };
    game::LevelSO level = Level(DiceGameplayType::Classic, 8, 0);
    for (int f = 2; f < 8; ++f) level.blockArrangement[f] = game::BlockArrangement::OneCenter;
    Start({level}, 3);
    int reframes = 0;
    for (int pulls = 0; pulls < 4 && tower()->FindTowerHeight() > 4; ++pulls) {
        auto safe = AllowedBlocks(true);
        ASSERT_FALSE(safe.empty());
        const int framedBefore = tower()->GetComponent<game::TowerFraming>()->framedFloors();
        Press(ScreenPointOf(safe.back()));
        for (int i = 0; i < 600 && inputLocked() && state() == GameState::Gameplay; ++i)
            runtime->Step();
        std::optional<glm::vec3> listedAt;
        for (int frame = 0; frame < 120 && state() == GameState::Gameplay; ++frame) {
            const app::StateSnapshot shot = app::TakeStateSnapshot(720, 1280);
            if ((!shot.blocks.empty() || shot.chest) && !listedAt) listedAt = CameraAt();
            runtime->Step();
            if (listedAt)
                ASSERT_EQ(CameraAt(), *listedAt) << "the camera moved " << frame
                                                 << " frames after the hook listed targets";
        }
        if (tower()->GetComponent<game::TowerFraming>()->framedFloors() != framedBefore) ++reframes;
        Settle();
    }
    EXPECT_GT(reframes, 0) << "no pull lowered the tower, so nothing was checked";
}

}  // namespace
