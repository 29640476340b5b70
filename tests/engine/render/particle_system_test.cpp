// ParticleSystem on the simulated clock: emission (bursts, rate, loops), life and death,
// motion, values over life, and repeatability.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"

namespace {

using engine::ParticleSystem;
using engine::Runtime;

// The ten second lifetime outlasts the tests that keep it, so their particle counts show emission
// alone. Tests about ageing or death set a shorter one.
ParticleSystem* MakeSystem() {
    auto* ps = engine::CreateGameObject("Particles")->AddComponent<ParticleSystem>();
    ps->startLifetime = {10.0f, 10.0f};
    return ps;
}

TEST(ParticleSystemTest, BurstsFireOnceAtTheirTime) {
    Runtime runtime;
    ParticleSystem* ps = MakeSystem();
    ps->duration = 2.0f;
    ps->bursts = {{0.0f, 5}, {0.5f, 7}};
    runtime.Step();
    EXPECT_EQ(ps->particleCount(), 5);
    // The clock is now at about 0.47 s, just short of the second burst. The next 0.1 s carries it
    // past 0.5 s, and the count rises by 7 to 12.
    runtime.Advance(0.45f);
    EXPECT_EQ(ps->particleCount(), 5);
    runtime.Advance(0.1f);
    EXPECT_EQ(ps->particleCount(), 12);
    runtime.Advance(1.0f);
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_TRUE(ps->isPlaying());
    runtime.Advance(0.6f);  // past the end of the one cycle
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());  // its particles still live
}

TEST(ParticleSystemTest, RateEmitsEvenlyOverTime) {
    Runtime runtime;
    ParticleSystem* ps = MakeSystem();
    ps->duration = 5.0f;
    ps->rateOverTime = 30.0f;
    runtime.StepFrames(60);
    // Sixty frames are one second, so a rate of 30 gives 30 particles. The same count a second
    // later shows that Stop ends emission without removing what is already there.
    EXPECT_EQ(ps->particleCount(), 30);
    ps->Stop();
    runtime.StepFrames(60);
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST(ParticleSystemTest, LoopingRepeatsItsBursts) {
    Runtime runtime;
    ParticleSystem* ps = MakeSystem();
    ps->duration = 0.5f;
    ps->looping = true;
    ps->bursts = {{0.0f, 3}};
    // Two frames beyond one second keep the third burst clear of rounding at the exact cycle
    // boundary. Three bursts of 3 make the 9 expected below.
    runtime.StepFrames(62);  // cycles start at 0, 0.5 and 1.0 s
    EXPECT_EQ(ps->particleCount(), 9);
    EXPECT_TRUE(ps->isPlaying());
}

TEST(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifeAndTheSystemRunsOut) {
    Runtime runtime;
    ParticleSystem* ps = MakeSystem();
    ps->startLifetime = {0.5f, 1.0f};
    ps->bursts = {{0.0f, 40}};
    ps->duration = 0.2f;
    runtime.Step();
    ASSERT_EQ(ps->particleCount(), 40);
    for (const auto& p : ps->particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
    }
    // At about 0.6 s the lives drawn from 0.5 to 1.0 s have partly run out, so some particles but
    // not all must be left. The further 0.45 s passes the longest possible life.
    runtime.Advance(0.6f);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), 40);
    runtime.Advance(0.45f);
    EXPECT_EQ(ps->particleCount(), 0);
    // The single 0.2 s cycle ended long ago, so with the last particle gone nothing keeps the
    // system alive.
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystemTest, StopEndsEmissionAndCanClear) {
    Runtime runtime;
    ParticleSystem* ps = MakeSystem();
    ps->looping = true;
    ps->rateOverTime = 60.0f;
    runtime.StepFrames(10);
    int before = ps->particleCount();
    EXPECT_GT(before, 0);
    ps->Stop();
    // Stopping leaves the particles in place, and they alone keep the system alive.
    EXPECT_TRUE(ps->IsAlive());
    runtime.StepFrames(10);
    EXPECT_EQ(ps->particleCount(), before);
    // With true the particles are dropped at once, which is why IsAlive is already false without
    // another step. Play must still be able to start the system again afterwards.
    ps->Stop(true);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    runtime.StepFrames(10);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST(ParticleSystemTest, NotPlayedOnAwakeWaitsForPlay) {
    Runtime runtime;
    auto* go = engine::CreateGameObject("Dust");
    // The object stays inactive while the component is set up, so playOnAwake is already false
    // when activation wakes it.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->bursts = {{0.0f, 4}};
    go->SetActive(true);
    runtime.StepFrames(5);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    runtime.Step();
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST(ParticleSystemTest, MaxParticlesCapsEmission) {
    Runtime runtime;
    ParticleSystem* ps = MakeSystem();
    ps->maxParticles = 10;
    ps->bursts = {{0.0f, 25}};
    runtime.Step();
    EXPECT_EQ(ps->particleCount(), 10);
    // A direct Emit has to respect the same limit as the burst, which already filled all 10
    // places.
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST(ParticleSystemTest, GravityAndSpeedMoveParticlesInWorldSpace) {
    Runtime runtime;
    ParticleSystem* ps = MakeSystem();
    ps->transform()->SetPosition({2, 5, 0});
    ps->transform()->SetEulerAngles({0, 0, 90});  // up axis now points along -x
    // No spread, so the direction of travel is exactly the emitter's up axis and the end point can
    // be worked out.
    ps->coneAngle = 0.0f;
    ps->startSpeed = {3.0f, 3.0f};
    ps->gravityModifier = 1.0f;
    ps->bursts = {{0.0f, 1}};
    runtime.Step();
    ASSERT_EQ(ps->particleCount(), 1);
    // A new particle is still at the emitter after the step that made it, so the 60 frames below
    // are exactly one second of motion.
    EXPECT_LT(glm::length(ps->particles()[0].position - glm::vec3(2, 5, 0)), 1e-5f);
    ps->transform()->SetPosition({100, 100, 100});  // particles do not follow the emitter
    runtime.StepFrames(60);
    glm::vec3 p = ps->particles()[0].position;
    EXPECT_NEAR(p.x, 2.0f - 3.0f, 0.01f);
    // The closed form falls 4.905. Adding gravity to the speed frame by frame can give 9.81 * 1830
    // / 3600 = 4.987 instead, 0.082 more, which is why y has a wider tolerance than x.
    EXPECT_NEAR(p.y, 5.0f - 0.5f * 9.81f, 0.1f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

TEST(ParticleSystemTest, ColourAndSizeFollowTheirCurvesOverLife) {
    Runtime runtime;
    ParticleSystem* ps = MakeSystem();
    ps->startLifetime = {1.0f, 1.0f};
    ps->startSize = {2.0f, 2.0f};
    ps->startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    ps->colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    ps->sizeOverLifetime = {{0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
    ps->bursts = {{0.0f, 1}};
    runtime.Step();
    // The first step only creates the particle, so 15 frames put it at 0.25 of its one second
    // life. Size lies halfway between the keys 0.5 and 1.0, giving 0.75 of the start size 2. Green
    // stays at the start colour's 0.5 because the curve multiplies it by 1.
    runtime.StepFrames(15);  // a quarter of its life
    const auto& p = ps->particles()[0];
    EXPECT_NEAR(p.color.a, 0.75f, 0.01f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(p.size, 2.0f * 0.75f, 0.02f);
    runtime.StepFrames(30);  // three quarters
    EXPECT_NEAR(ps->particles()[0].color.a, 0.25f, 0.01f);
    EXPECT_NEAR(ps->particles()[0].size, 2.0f * 0.5f, 0.02f);
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    Runtime runtime;
    // Each run uses a new system on the same runtime, so equal results must come from the seed and
    // not from the clock or from earlier runs. Positions are copied out before the object is
    // destroyed.
    auto run = [&](uint32_t seed) {
        ParticleSystem* ps = MakeSystem();
        ps->randomSeed = seed;
        ps->shapeRadius = 0.5f;
        ps->coneAngle = 180.0f;
        ps->startSpeed = {1.0f, 4.0f};
        ps->bursts = {{0.0f, 20}};
        runtime.StepFrames(10);
        std::vector<glm::vec3> positions;
        for (const auto& p : ps->particles()) positions.push_back(p.position);
        engine::Destroy(ps->gameObject());
        return positions;
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), 20u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // No particle can be farther out than the shape radius plus ten frames at top speed: 0.5 + 4 *
    // 10 / 60 = 1.167.
    for (glm::vec3 p : a) EXPECT_LT(glm::length(p), 0.5f + 4.0f * 10 / 60.0f + 1e-4f);
}

}  // namespace
