/*
 * Emits, moves and ages particles in world space. Each Update hands the frame's deltaTime to
 * Simulate, which steps and culls the live particles first and only then emits what the cycle
 * clock owes, so newcomers start at age zero. Play resets the clock and the fractional carry,
 * while Emit works without either. Random draws share one generator, so their order in EmitOne
 * decides what a given seed produces.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/time/runtime.h"
#include "engine/tween/reduced_motion.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;

// Piecewise linear lookup that holds the end values outside the keys' range. Keys must be sorted
// by time. With value 1 at time 0 and 0 at time 1, t = 0.25 gives 0.75.
template <class Key, class Value, class Get>
Value Evaluate(const std::vector<Key>& keys, float t, Value fallback, Get value) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return value(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
            return value(keys[i - 1]) + (value(keys[i]) - value(keys[i - 1])) * f;
        }
    return value(keys.back());
}

// Works from the start values each time, so the curves do not compound from step to step.
void Refresh(const ParticleSystem& system, Particle& p) {
    float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    p.color = p.startColor * Evaluate(system.colorOverLifetime, life, glm::vec4(1.0f),
                                      [](const ParticleColorKey& k) { return k.color; });
    p.size = p.startSize * Evaluate(system.sizeOverLifetime, life, 1.0f,
                                    [](const ParticleSizeKey& k) { return k.size; });
}

}  // namespace

ParticleSystem::~ParticleSystem() {
    ComponentRegistry<ParticleSystem>::Remove(this);
}
void ParticleSystem::OnEnable() {
    ComponentRegistry<ParticleSystem>::Add(this);
}
void ParticleSystem::OnDisable() {
    ComponentRegistry<ParticleSystem>::Remove(this);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (Runtime* runtime = Runtime::Current()) Simulate(runtime->time().deltaTime);
}

void ParticleSystem::Play() {
    if (ReducedMotion::On()) return;
    playing_ = true;
    // Live particles stay; the clock restarts, so the bursts fire again.
    cycle_time_ = 0.0f;
    rate_carry_ = 0.0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

float ParticleSystem::Random01() {
    // Seeding waits for the first draw, so a randomSeed set before then counts and later changes
    // do nothing.
    if (!rng_seeded_) {
        rng_ = SplitMix64(randomSeed * SplitMix64::kGolden + 0x632BE59BD9B4E019ull);
        rng_seeded_ = true;
    }
    return rng_.Next01();
}

float ParticleSystem::RandomIn(FloatRange range) {
    return range.min + (range.max - range.min) * Random01();
}

void ParticleSystem::Emit(int count) {
    if (ReducedMotion::On()) return;
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    const Transform* t = transform();
    glm::quat rotation = t ? t->rotation() : glm::quat(1, 0, 0, 0);
    glm::vec3 origin = t ? t->position() : glm::vec3(0.0f);

    // Direction within the cone around local up.
    float cone = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    // Drawing the cosine evenly spreads directions evenly over the cone's solid angle. For 90
    // degrees a draw of 0.5 gives cosine 0.5, which is 60 degrees off axis.
    float cosTheta = 1.0f - Random01() * (1.0f - std::cos(cone));
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = glm::two_pi<float>() * Random01();
    glm::vec3 dir(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));

    Particle p;
    p.position = origin;
    if (shapeRadius > 0.0f) {
        // Uniform in the ball: a direction and a cube-rooted radius.
        float z = Random01() * 2.0f - 1.0f, a = glm::two_pi<float>() * Random01();
        float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        glm::vec3 offset(s * std::cos(a), z, s * std::sin(a));
        // Volume grows with the cube of the radius, so a draw of 0.125 lands at half of
        // shapeRadius.
        p.position += rotation * (offset * shapeRadius * std::cbrt(Random01()));
    }
    p.velocity = rotation * dir * RandomIn(startSpeed);
    p.lifetime = std::max(RandomIn(startLifetime), 1e-3f);
    p.startSize = RandomIn(startSize);
    p.startColor = startColor;
    Refresh(*this, p);
    particles_.push_back(p);
}

// The window excludes its end, so a burst on the border of two steps fires once, in the later one.
void ParticleSystem::EmitDue(float from, float to) {
    for (const ParticleBurst& burst : bursts)
        if (burst.time >= from && burst.time < to) Emit(burst.count);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0.0f) seconds = 0.0f;
    // Age and move the live particles.
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    for (Particle& p : particles_) Refresh(*this, p);

    if (!playing_) return;
    float cycle = std::max(duration, 1e-3f);
    float from = cycle_time_, remaining = seconds;
    // One long step may cross several cycles. With duration 1, the clock at 0.8 and a step of 0.5,
    // the passes cover 0.8 to 1 and, when looping, 0 to 0.3.
    while (true) {
        float to = from + remaining;
        float end = std::min(to, cycle);
        EmitDue(from, end);
        rate_carry_ += static_cast<double>(rateOverTime) * (to < cycle ? remaining : cycle - from);
        if (to < cycle) {
            cycle_time_ = to;
            break;
        }
        remaining = to - cycle;
        if (!looping) {
            playing_ = false;
            cycle_time_ = cycle;
            break;
        }
        from = 0.0f;
        if (remaining <= 0.0f) {
            cycle_time_ = 0.0f;
            break;
        }
    }
    // Emits whole particles and keeps the fraction: 24 per second over steps of 0.0625 s owes 1.5,
    // so one now and two next time.
    int due = static_cast<int>(rate_carry_);
    rate_carry_ -= due;
    Emit(due);
}

}  // namespace engine
