// The UI particle emitter: bursts at their times with their counts, particles that set off
// from a world point seen through the camera and fly to a target element, and one
// last-particle event per played cycle, however many flights overlap.
#include "engine/ui/ui_particle_emitter.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/time/runtime.h"
#include "engine/ui/rect_transform.h"
#include "ui_test_scene.h"

namespace {

constexpr int kScreenW = engine::Screen::kDefaultWidth, kScreenH = engine::Screen::kDefaultHeight;

class UiParticleEmitterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject* hud = ui_test::MakeCanvas("hud");
        // The coin icon at the top right; the emitter fills the canvas.
        target = ui_test::MakeElement("icon", hud,
                                      {{1, 1}, {1, 1}, {0.5f, 0.5f}, {100, 100}, {-100, -100}})
                     ->GetComponent<engine::RectTransform>();
        engine::GameObject* go = ui_test::MakeElement("flight", hud);
        go->GetComponent<engine::RectTransform>()->Stretch();
        emitter = go->AddComponent<engine::UiParticleEmitter>();
        emitter->target = target;
        emitter->lifetime = glm::vec2(0.5f);
        emitter->stagger = 0.2f;
        emitter->onLastParticleFinished.AddListener([this] { ++finished; });
    }
    glm::vec2 TargetPixels() const {
        engine::UiFrame f = target->ComputeFrame(kScreenW, kScreenH);
        return f.ToScreen(f.rectMin + f.rectSize * 0.5f);
    }

    engine::Runtime runtime;
    engine::RectTransform* target = nullptr;
    engine::UiParticleEmitter* emitter = nullptr;
    int finished = 0;
};

TEST_F(UiParticleEmitterTest, ABurstFliesToTheTargetAndItsLastArrivalIsAnnouncedOnce) {
    emitter->bursts = {{0.0f, 3}};
    emitter->Play();
    runtime.Step();
    ASSERT_EQ(emitter->particleCount(), 3);
    const float start = glm::length(emitter->ParticlePosition(0) - TargetPixels());
    runtime.Advance(0.4f);
    ASSERT_EQ(emitter->particleCount(), 3);
    EXPECT_LT(glm::length(emitter->ParticlePosition(0) - TargetPixels()), start * 0.2f);
    EXPECT_EQ(finished, 0);
    runtime.Advance(0.35f);  // the last one set off 0.2 s after the first
    EXPECT_EQ(emitter->particleCount(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(emitter->isPlaying());
    runtime.Advance(1.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(UiParticleEmitterTest, AFlightPlayedWhileAnotherIsUnderWayIsAnnouncedAfterBoth) {
    emitter->bursts = {{0.0f, 4}};
    emitter->Play();
    runtime.Advance(0.3f);
    emitter->bursts = {{0.0f, 1}};
    emitter->Play();
    runtime.Step();
    EXPECT_EQ(emitter->particleCount(), 5);
    runtime.Advance(0.45f);  // the first flight's particles are home, the second's is not
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(emitter->particleCount(), 1);
    runtime.Advance(0.1f);
    EXPECT_EQ(finished, 1);
}

TEST_F(UiParticleEmitterTest, BurstsWaitForTheirTimeAndAnEmptyOneEndsAtOnce) {
    emitter->bursts = {{0.3f, 2}};
    emitter->Play();
    runtime.Advance(0.25f);
    EXPECT_EQ(emitter->particleCount(), 0);
    runtime.Advance(0.1f);
    EXPECT_EQ(emitter->particleCount(), 2);

    emitter->Stop(true);
    emitter->bursts = {{0.0f, 0}};
    emitter->Play();
    runtime.Step();
    EXPECT_EQ(finished, 1) << "nothing to fly: done at once";
}

TEST_F(UiParticleEmitterTest, ParticlesSetOffWhereTheCameraSeesTheEmissionOrigin) {
    auto* camera = engine::CreateGameObject("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    engine::GameObject* origin = engine::CreateGameObject("origin");
    origin->transform()->SetPosition({1.0f, -2.0f, 0.0f});
    emitter->emissionOrigin = origin->transform();
    emitter->scatter = 0.0f;
    emitter->bursts = {{0.0f, 1}};
    emitter->Play();
    runtime.Step();
    ASSERT_EQ(emitter->particleCount(), 1);
    glm::vec3 seen = camera->WorldToScreenPoint(origin->transform()->position(), glm::vec2(kScreenW, kScreenH));
    glm::vec2 at = emitter->ParticlePosition(0);
    EXPECT_NEAR(at.x, seen.x, 0.5f);
    EXPECT_NEAR(at.y, seen.y, 0.5f);

    // Without an origin the emitter's own rectangle's centre is used.
    engine::Destroy(origin);
    runtime.Step();
    emitter->Stop(true);
    emitter->Play();
    runtime.Step();
    at = emitter->ParticlePosition(0);
    EXPECT_NEAR(at.x, kScreenW / 2.0f, 0.5f);
    EXPECT_NEAR(at.y, kScreenH / 2.0f, 0.5f);
}

}  // namespace
