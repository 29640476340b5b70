// ParticleSystem: a component that emits short-lived particles (landing dust, the chest's
// sparkle) and simulates them in world space in its Update, on the frame's scaled time, so a
// test's fixed steps give the same particles every run (its random numbers come from its own
// seed). The renderer draws the particles as camera-facing quads after the opaque meshes.
// Play starts an emission cycle; Stop ends emission while live particles run out; IsAlive
// says whether anything is still emitting or alive. Particles are decoration: under reduced
// motion Play and Emit make none.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/math/splitmix.h"
#include "engine/scene/component.h"

namespace engine {

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
};
struct FloatRange {
    float min = 1.0f, max = 1.0f;
};
struct ParticleColorKey {
    float time;  // 0..1 of a particle's life
    glm::vec4 color;
};
struct ParticleSizeKey {
    float time;  // 0..1 of a particle's life
    float size;
};

struct Particle {
    glm::vec3 position{0.0f};           // world units
    glm::vec3 velocity{0.0f};           // world units per second
    float age = 0.0f, lifetime = 1.0f;  // seconds
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 color{1.0f};  // start colour × colour over life, as of the last step
    float size = 1.0f;      // world units, start size × size over life
};

class ParticleSystem : public Component {
  public:
    // One cycle of emission.
    float duration = 1.0f;  // seconds
    bool looping = false;
    bool playOnAwake = true;
    // Each particle's start values, drawn uniformly from the ranges.
    FloatRange startLifetime{1.0f, 1.0f};  // seconds
    FloatRange startSpeed{2.0f, 2.0f};     // world units per second
    FloatRange startSize{0.2f, 0.2f};      // world units
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f;  // multiples of 9.81 world units/s², downward
    int maxParticles = 500;
    // Emission.
    float rateOverTime = 0.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    // Shape: particles start within `shapeRadius` of the object's origin and fly off within
    // `coneAngle` degrees of the object's up axis (180 for every direction).
    float shapeRadius = 0.0f;
    float coneAngle = 25.0f;
    // Over a particle's life, multiplying its start values; empty lists leave them as they are.
    std::vector<ParticleColorKey> colorOverLifetime;
    std::vector<ParticleSizeKey> sizeOverLifetime;
    // Look.
    int sprite = -1;  // SpriteAtlas id, or -1 for a soft round dot
    int sortingOrder = 0;
    uint32_t randomSeed = 1;

    void Play();
    // Ends emission; live particles run out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles at once, playing or not.
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by `seconds`: ages and moves the particles, then emits what is due.
    void Simulate(float seconds);

    ~ParticleSystem() override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    float Random01();
    float RandomIn(FloatRange range);
    void EmitDue(float from, float to);
    void EmitOne();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycle_time_ = 0.0f;
    double rate_carry_ = 0.0;  // particles due but not yet emitted, below one
    SplitMix64 rng_;
    bool rng_seeded_ = false;
};

}  // namespace engine
