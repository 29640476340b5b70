// The tower's shake on the simulated clock: floors hung from each other, each starting after
// its own delay, three swings and back upright, then the idle sway; a new shake restarts from
// where the floors stand; a fallen tower is left to physics.
#include "game/tower_view/tower_animator.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/system/log.h"
#include "engine/scene/game_object.h"
#include "game/core/bus.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/level/tower_world.h"
#include "game/physics/treasure.h"

namespace {

using game::Bus;
using game::Message;

constexpr float kStep = 0.005f;
constexpr float kTolerance = 1e-3f;  // degrees

// Turn of a world rotation about one world axis, in degrees (the shake turns about one axis).
float TurnAbout(const glm::quat& q, glm::vec3 axis) {
    glm::quat r = glm::normalize(q);
    float angle = glm::degrees(2.0f * std::atan2(glm::dot(glm::vec3(r.x, r.y, r.z), axis), r.w));
    return angle > 180.0f ? angle - 360.0f : angle;
}

class TowerAnimatorTest : public test_support::TowerWorld {
  protected:
    void SetUp() override {
        TowerWorld::SetUp();
        // Linear swings, so positions along them are easy to name.
        tuning().shakeFallAngle = 4.0f;
        tuning().shakeRemoveAngle = 1.0f;
        tuning().shakeAngleMult = -0.5f;
        tuning().shakeTime1 = 0.1f;
        tuning().shakeTime2 = 0.2f;
        tuning().shakeTime3 = 0.3f;
        tuning().shakeDelay = 0.1f;
        tuning().shakeEase = engine::Ease::Linear;
        tuning().shakeIdleAngle = 2.0f;
        tuning().shakeIdleEase = engine::Ease::Linear;
        ApplyTuning();
        animator = engine::CreateGameObject("TowerAnimator")->AddComponent<game::TowerAnimator>();
    }
    void Ready(int floors) {
        BuildTower(Level(floors, {}, 0));
        Bus<Message::OnTowerReady>::Broadcast(tower);
    }
    // Seconds since Begin, on the simulated clock.
    void Begin() { origin = runtime->time().unscaledTime; }
    void RunTo(float seconds) {
        float left = seconds - (runtime->time().unscaledTime - origin);
        if (left > 0.5f * kStep) runtime->Advance(left, kStep);
    }
    float Roll(int f) { return TurnAbout(Floor(f)->transform()->rotation(), {0, 0, 1}); }
    float Pitch(int f) { return TurnAbout(Floor(f)->transform()->rotation(), {1, 0, 0}); }
    game::Floor* Floor(int f) { return tower->floor(f); }

    game::TowerAnimator* animator = nullptr;
    float origin = 0.0f;
};

TEST_F(TowerAnimatorTest, FloorsHangFromEachOtherAndTheChestFromTheTop) {
    for (int floors : {6, 1}) {
        SCOPED_TRACE(floors);
        BuildTower(Level(floors, {}, 0));
        std::vector<glm::vec3> before;
        for (int f = 0; f < floors; ++f) before.push_back(Floor(f)->transform()->position());
        glm::vec3 chest = tower->treasure->transform()->position();
        Bus<Message::OnTowerReady>::Broadcast(tower);

        EXPECT_EQ(Floor(0)->transform()->parent(), tower->transform());
        for (int f = 1; f < floors; ++f)
            EXPECT_EQ(Floor(f)->transform()->parent(), Floor(f - 1)->transform()) << f;
        EXPECT_EQ(tower->treasure->transform()->parent(), Floor(floors - 1)->transform());
        for (int f = 0; f < floors; ++f)
            EXPECT_EQ(Floor(f)->transform()->position(), before[f]) << "world places kept";
        EXPECT_EQ(tower->treasure->transform()->position(), chest);
        engine::Destroy(tower->gameObject());
        runtime->Step();
    }
}

TEST_F(TowerAnimatorTest, EachFloorStartsAfterItsDelayWithThreeSwingsAboutZ) {
    Ready(6);
    engine::ScopedLogCapture log;
    Bus<Message::OnGravitationAnimDone>::Broadcast();
    EXPECT_TRUE(log.Contains("SHake - OnGravitationAnimDone"));
    Begin();

    // Until its delay of 0.1 × 5 s is out, the top floor only rides along on the one below.
    RunTo(0.5f - kStep);
    EXPECT_LT(TurnAbout(Floor(5)->transform()->localRotation(), {0, 0, 1}), kTolerance);
    EXPECT_GT(std::abs(Roll(4)), 1.0f);
    RunTo(0.5f + 2 * kStep);
    EXPECT_GT(std::abs(TurnAbout(Floor(5)->transform()->localRotation(), {0, 0, 1})), kTolerance);

    // Each floor ends its swings at 4, at 4 × -0.5 and upright, 0.1, 0.3 and 0.6 s after its
    // start; the bottom floor starts upright, so it is also halfway to each target on the way.
    engine::Destroy(tower->gameObject());
    runtime->Step();
    Ready(6);
    Bus<Message::OnGravitationAnimDone>::Broadcast();
    Begin();
    struct Mark {
        float at;
        int floor;
        float roll;
    };
    const Mark marks[] = {{0.05f, 0, 2.0f}, {0.1f, 0, 4.0f},   {0.2f, 0, 1.0f},
                          {0.3f, 0, -2.0f}, {0.45f, 0, -1.0f}, {0.6f, 0, 0.0f},
                          {0.6f, 5, 4.0f},  {0.8f, 5, -2.0f},  {1.1f, 5, 0.0f}};
    for (const Mark& m : marks) {
        RunTo(m.at);
        EXPECT_NEAR(Roll(m.floor), m.roll, kTolerance) << "floor " << m.floor << " at " << m.at;
        EXPECT_NEAR(Pitch(m.floor), 0.0f, kTolerance);
    }
}

TEST_F(TowerAnimatorTest, SmallShakeUsesTheRemovalAngleAndOnlyTheDesignerToolTurnsAboutX) {
    Ready(3);
    engine::ScopedLogCapture log;
    Bus<Message::OnTowerSmallShake>::Broadcast();
    EXPECT_TRUE(log.Contains("SHake - OnTowerSmallShake"));
    Begin();
    RunTo(0.1f);
    EXPECT_NEAR(Roll(0), 1.0f, kTolerance);
    RunTo(0.3f);
    EXPECT_NEAR(Roll(0), -0.5f, kTolerance);

    animator->DEV_Animate_Z();
    Begin();
    RunTo(0.1f);
    EXPECT_NEAR(Pitch(0), 4.0f, 0.05f) << "from the -0.5 roll of the moment to 4 about x";
    EXPECT_NEAR(Roll(0), 0.0f, 0.05f);
    animator->DEV_Animate_X();
    Begin();
    RunTo(0.6f);
    EXPECT_NEAR(Roll(0), 0.0f, kTolerance);
    EXPECT_NEAR(Pitch(0), 0.0f, kTolerance);
}

TEST_F(TowerAnimatorTest, IdleSwayDiesOutOverTwelveSecondsAfterTheDelay) {
    Ready(3);
    animator->DEV_AnimateIdle_X();
    Begin();
    const float a = 2.0f;
    const std::pair<float, float> ends[] = {
        {1, a}, {3, -a}, {5, 0.8f * a}, {7, -0.8f * a}, {9, 0.6f * a}, {11, -0.6f * a}, {12, 0.0f}};
    for (auto [at, roll] : ends) {
        RunTo(at);
        EXPECT_NEAR(Roll(0), roll, kTolerance) << "at " << at;
    }
    EXPECT_FALSE(Floor(0)->_shakeSequence.IsActive()) << "12 s for the bottom floor";
    EXPECT_TRUE(Floor(2)->_shakeSequence.IsActive()) << "its delay of 0.2 s comes first";
    RunTo(12.2f + kStep);
    EXPECT_FALSE(Floor(2)->_shakeSequence.IsActive());
    for (int f = 0; f < 3; ++f)
        EXPECT_LT(glm::length(glm::vec3(glm::eulerAngles(Floor(f)->transform()->rotation()))),
                  1e-4f)
            << "back in its built pose";
}

TEST_F(TowerAnimatorTest, AFinishedShakeSwaysAboutZWhateverItsAxis) {
    Ready(2);
    animator->DEV_Animate_Z();
    Begin();
    RunTo(0.6f + 1.0f);  // the shake, then the sway's first swing
    EXPECT_NEAR(Roll(0), 2.0f, kTolerance);
    EXPECT_NEAR(Pitch(0), 0.0f, kTolerance);
}

TEST_F(TowerAnimatorTest, ASecondShakeRestartsFromWhereTheFloorsStand) {
    Ready(4);
    Bus<Message::OnGravitationAnimDone>::Broadcast();
    Begin();
    RunTo(0.35f);  // floor 0 on its way back from -2, floor 3 in its first swing
    const float bottom = Roll(0);
    const glm::quat hang = Floor(3)->transform()->localRotation();
    Bus<Message::OnGravitationAnimDone>::Broadcast();
    EXPECT_EQ(Roll(0), bottom) << "killed where it stood";
    Begin();
    RunTo(0.05f);
    EXPECT_NEAR(Roll(0), bottom + (4.0f - bottom) * 0.5f, kTolerance)
        << "halfway from the rotation of the moment to 4";
    // The top floor waits its full 0.3 s again, riding on the floors below meanwhile.
    RunTo(0.3f - kStep);
    EXPECT_EQ(Floor(3)->transform()->localRotation(), hang);
    RunTo(0.4f);
    EXPECT_NEAR(Roll(3), 4.0f, kTolerance);
}

TEST_F(TowerAnimatorTest, AFallenTowerIsLeftToPhysics) {
    Ready(3);
    Bus<Message::OnGravitationAnimDone>::Broadcast();
    Begin();
    RunTo(0.05f);
    const float roll = Roll(1);
    Bus<Message::OnTowerFall>::Broadcast(true);
    Bus<Message::OnGravitationAnimDone>::Broadcast();  // the last drop ends after the check
    Bus<Message::OnTowerSmallShake>::Broadcast();
    RunTo(1.0f);
    EXPECT_EQ(Roll(1), roll) << "no floor drags its now free blocks along";
    for (int f = 0; f < 3; ++f) EXPECT_FALSE(Floor(f)->_shakeSequence.IsActive()) << f;

    // A standing tower's check stops nothing, and the next level shakes again.
    engine::Destroy(tower->gameObject());
    runtime->Step();
    Ready(3);
    Bus<Message::OnTowerFall>::Broadcast(false);
    Bus<Message::OnTowerSmallShake>::Broadcast();
    Begin();
    RunTo(0.1f);
    EXPECT_NEAR(Roll(0), 1.0f, kTolerance);
}

}  // namespace
