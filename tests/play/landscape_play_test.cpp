// A landscape phone (844x390 points) through the real game: every tap target the page's hook
// lists stands a fingertip (44 points) from every other, a tower too tall for that is seen in
// a close-up that a drag on the sky pans and that brings an allowed block into view between
// moves, the camera stays put during a move, and levels are won there by taps alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/host/state_snapshot.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/safe_area.h"
#include "game/core/game_manager.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/tower_view/tower_framing.h"
#include "play/play_world.h"

namespace {

using game::DiceGameplayType;
using game::GameState;

constexpr int kWidth = 844, kHeight = 390;
constexpr float kFingertip = 44.0f;

class LandscapePlayTest : public test_support::PlayWorld {
  protected:
    void StartLandscape(std::vector<game::LevelSO> levels, uint64_t seed) {
        onWorldMade = [] {
            engine::Screen::SetSize(kWidth, kHeight);
            engine::SafeArea::SetInsets({0, 0, 0, 0});
        };
        Start(std::move(levels), seed);
    }
    app::StateSnapshot Snapshot() const { return app::TakeStateSnapshot(kWidth, kHeight); }
    game::TowerFraming* framing() const { return tower()->GetComponent<game::TowerFraming>(); }
    glm::vec3 CameraAt() const { return engine::Camera::main()->transform()->position(); }

    // Every pair of listed targets closer than a fingertip, as text.
    static std::vector<std::string> Crowded(const app::StateSnapshot& s) {
        struct Target {
            std::string what;
            glm::vec2 at;
        };
        std::vector<Target> targets;
        for (const app::SnapshotBlock& b : s.blocks)
            targets.push_back({"block on floor " + std::to_string(b.floor), b.tap});
        for (const app::SnapshotButton& b : s.buttons) targets.push_back({b.name, b.tap});
        if (s.chest) targets.push_back({"chest", *s.chest});
        std::vector<std::string> faults;
        for (size_t i = 0; i < targets.size(); ++i)
            for (size_t j = i + 1; j < targets.size(); ++j) {
                const float d = glm::length(targets[i].at - targets[j].at);
                if (d < kFingertip)
                    faults.push_back(targets[i].what + " and " + targets[j].what + ": " +
                                     std::to_string(d));
            }
        return faults;
    }

    // A finger put down at `from` and moved up by `rise` pixels in steps, then lifted.
    void Drag(glm::vec2 from, float rise) {
        engine::PointerEvents::Push({engine::PointerPhase::Down, from, 0});
        runtime->Step();
        for (int i = 1; i <= 10; ++i) {
            engine::PointerEvents::Push(
                {engine::PointerPhase::Move, from + glm::vec2(0.0f, rise * i / 10.0f), 0});
            runtime->Step();
        }
        engine::PointerEvents::Push({engine::PointerPhase::Up, from + glm::vec2(0.0f, rise), 0});
        runtime->Step();
    }
};

// Game after game taking the listed blocks (safe ones first, the chest once it opens): at every
// move a listed block is there to tap, nothing listed is crowded, the camera holds still while
// the move plays, and a game is won.
TEST_F(LandscapePlayTest, EveryTapTargetStandsAFingertipApartAndLevelsAreWon) {
    struct Case {
        DiceGameplayType type;
        int floors;
    };
    int wins = 0, games = 0;
    for (Case c : {Case{DiceGameplayType::Classic, 6}, Case{DiceGameplayType::Reroll, 11},
                   Case{DiceGameplayType::DoubleCoding, 8}})
        for (uint64_t seed : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(c.floors) + " floors, seed " + std::to_string(seed));
            StartLandscape({Level(c.type, c.floors, 2)}, seed);
            ++games;
            for (int move = 0; move < 60 && state() == GameState::Gameplay; ++move) {
                // Past the close-up's ease to an allowed block.
                runtime->Advance(1.0f);
                for (int i = 0; i < 120 && framing()->easing(); ++i) runtime->Step();
                const app::StateSnapshot s = Snapshot();
                for (const std::string& fault : Crowded(s)) ADD_FAILURE() << fault;
                if (s.chest) {
                    Press(*s.chest);
                    break;
                }
                if (AllowedBlocks().empty()) break;  // a dead end: the level is lost
                ASSERT_FALSE(s.blocks.empty()) << "no allowed block in view, move " << move;
                const app::SnapshotBlock* pick = &s.blocks.front();
                for (const app::SnapshotBlock& b : s.blocks)
                    if (b.safe) pick = &b;
                const int before = BlocksStanding();
                Press(pick->tap);
                ASSERT_EQ(BlocksStanding(), before - 1) << "the listed point took no block";
                const glm::vec3 still = CameraAt();
                for (int i = 0; i < 600 && inputLocked() && state() == GameState::Gameplay; ++i) {
                    runtime->Step();
                    ASSERT_EQ(CameraAt(), still) << "the camera moved during the move";
                }
                Settle();
            }
            runtime->Advance(1.0f);
            wins += state() == GameState::GameOverWin;
            runtime.reset();
            env.reset();
        }
    EXPECT_GT(wins, 0) << "no game of " << games << " won";
}

// An eleven-floor tower does not fit at a fingertip's size: the close-up shows its top, a drag
// up on the sky beside it shows the floors below, and a drag that starts on an allowed block
// takes that block and pans nothing. Portrait keeps the whole tower in view.
TEST_F(LandscapePlayTest, ADragOnTheSkyPansTheCloseUpAndATapStillTakes) {
    StartLandscape({Level(DiceGameplayType::Reroll, 11, 2)}, 4);
    game::TowerFraming* frame = framing();
    ASSERT_TRUE(frame->closeUp());
    runtime->Advance(1.0f);
    const float span = frame->panSpan();
    EXPECT_GT(span, 3.0f);
    const glm::vec3 chestTop = tower()->treasure->transform()->position();
    const float floorHeight =
        tower()->floor(1)->transform()->position().y - tower()->floor(0)->transform()->position().y;

    // Down to the top first, then up from there: the ground comes into view, the chest leaves.
    Drag({6.0f, 380.0f}, -360.0f);
    EXPECT_EQ(frame->pan(), 0.0f);
    auto groundOnScreen = [&] {
        return engine::Camera::main()->WorldToScreenPoint({0.0f, -0.5f * floorHeight, 0.0f}).y;
    };
    EXPECT_LT(groundOnScreen(), 0.0f) << "the ground is in view at the top";
    Drag({6.0f, 40.0f}, 300.0f);
    EXPECT_GT(frame->pan(), 2.0f) << "300 points of drag pan at least two units";
    const glm::vec3 panned = CameraAt();
    runtime->Advance(2.0f);
    EXPECT_EQ(CameraAt(), panned) << "the player's pan stands until the next move";
    Drag({6.0f, 10.0f}, 370.0f);
    EXPECT_FLOAT_EQ(frame->pan(), span) << "the pan stops at the ground";
    EXPECT_GT(groundOnScreen(), 0.0f);
    EXPECT_GT(engine::Camera::main()->WorldToScreenPoint(chestTop).y, kHeight)
        << "the chest has left the view at the ground";

    // A press on a listed block takes it, and the drag after it pans nothing.
    const app::StateSnapshot s = Snapshot();
    ASSERT_FALSE(s.blocks.empty());
    const int standing = BlocksStanding();
    Drag(s.blocks.front().tap, -200.0f);
    EXPECT_EQ(BlocksStanding(), standing - 1);
    EXPECT_FLOAT_EQ(frame->pan(), span);
    runtime.reset();
    env.reset();

    onWorldMade = [] { engine::Screen::SetSize(390, 844); };
    Start({Level(DiceGameplayType::Reroll, 11, 2)}, 4);
    EXPECT_FALSE(framing()->closeUp()) << "portrait frames the whole tower";
}

}  // namespace
