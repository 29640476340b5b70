#include "game/dice/throw_recorder.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>

#include "engine/math/splitmix.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/system/random.h"
#include "engine/scene/game_object.h"
#include "engine/time/runtime.h"
#include "game/dice/dice_box.h"
#include "game/dice/dice_sides.h"

namespace game {

namespace {

constexpr float kStep = engine::PhysicsWorld::kFixedStep;
constexpr float kRestSpeed = 0.05f;       // units/s
constexpr float kRestSpin = 0.1f;         // radians/s
constexpr int kRestFrames = 6;            // still for a tenth of a second
constexpr float kFlatAlignment = 0.985f;  // the top side within about 10 degrees of up
constexpr float kOnFloorSlack = 0.05f;    // units a resting die's centre may sit off the floor

struct Sample {
    float time;
    glm::vec3 position;
    glm::quat rotation;
};

// The float nearest to v rounded to a multiple of `unit`, so the file shows short decimals.
float Round(float v, double unit) {
    return static_cast<float>(std::round(static_cast<double>(v) / unit) * unit);
}

// The stored forms, so what is checked is what the file holds.
glm::vec3 StoredPosition(glm::vec3 p) {
    return {Round(p.x, 1e-4), Round(p.y, 1e-4), Round(p.z, 1e-4)};
}
// Rounded to five places, so within 1e-5 of unit length: readers take it as it is.
glm::quat StoredRotation(glm::quat q) {
    return glm::quat(Round(q.w, 1e-5), Round(q.x, 1e-5), Round(q.y, 1e-5), Round(q.z, 1e-5));
}

float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Greedy key reduction: from each kept key, the furthest sample such that the straight (or
// shortest-way) line to it passes every sample between within the tolerance.
template <class Value, class Lerp, class Error>
std::vector<size_t> KeptKeys(const std::vector<Sample>& samples, Value value, Lerp lerp,
                             Error error, float tolerance) {
    std::vector<size_t> kept{0};
    size_t from = 0;
    while (from + 1 < samples.size()) {
        size_t to = from + 1;
        while (to + 1 < samples.size()) {
            size_t next = to + 1;
            bool fits = true;
            for (size_t k = from + 1; k < next && fits; ++k) {
                float t = (samples[k].time - samples[from].time) /
                          (samples[next].time - samples[from].time);
                fits = error(lerp(value(samples[from]), value(samples[next]), t),
                             value(samples[k])) <= tolerance;
            }
            if (!fits) break;
            to = next;
        }
        kept.push_back(to);
        from = to;
    }
    return kept;
}

struct Attempt {
    bool ok = false;
    float length = 0.0f;
    std::vector<std::vector<Sample>> samples;  // per die
};

// A part of the box: a kinematic body, so that it has a friction and a bounce of its own.
engine::GameObject* BoxPart(const char* name, glm::vec3 size, glm::vec3 at,
                            engine::Transform* parent, const engine::RigidBodyDef& surface) {
    engine::GameObject* go = engine::CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    go->AddComponent<engine::BoxCollider>(size);
    go->AddComponent<engine::RigidBody>(surface);
    return go;
}

// One throw in a world of its own, its random draws seeded by `seed`.
Attempt ThrowOnce(const ThrowRecorderOptions& o, uint64_t seed) {
    const DiceBoxDef& b = o.box;
    engine::Runtime runtime;
    engine::Random::InitState(seed);
    engine::PhysicsWorld& physics = runtime.Service<engine::PhysicsWorld>();
    physics.SetGravity({0.0f, -b.gravity, 0.0f});

    // The box: floor and rim stay; the guide walls around the spawn point go after the drop.
    engine::GameObject* root = engine::CreateGameObject("DiceBox");
    engine::RigidBodyDef surface;
    surface.isKinematic = true;
    surface.friction = b.boxFriction;
    surface.restitution = b.boxRestitution;
    engine::Transform* parent = root->transform();
    auto StaticBox = [&](const char* name, glm::vec3 size, glm::vec3 at, engine::Transform*) {
        return BoxPart(name, size, at, parent, surface);
    };
    const float w = b.wallThickness;
    const glm::vec2 outer = b.inner + 2.0f * w;
    StaticBox("Floor", {outer.x, b.floorThickness, outer.y}, {0, -0.5f * b.floorThickness, 0},
              root->transform());
    const float rimY = 0.5f * b.rimHeight;
    StaticBox("RimLeft", {w, b.rimHeight, outer.y}, {-0.5f * (b.inner.x + w), rimY, 0},
              root->transform());
    StaticBox("RimRight", {w, b.rimHeight, outer.y}, {0.5f * (b.inner.x + w), rimY, 0},
              root->transform());
    StaticBox("RimNear", {outer.x, b.rimHeight, w}, {0, rimY, -0.5f * (b.inner.y + w)},
              root->transform());
    StaticBox("RimFar", {outer.x, b.rimHeight, w}, {0, rimY, 0.5f * (b.inner.y + w)},
              root->transform());
    auto* box = root->AddComponent<DiceBox>();
    box->ThrowDelay = b.ThrowDelay;
    box->wallOffDelay = b.wallOffDelay;
    const glm::vec2 g = b.guideInner;
    const float gy = 0.5f * b.guideHeight;
    const glm::vec3 c(b.spawnPoint.x, 0.0f, b.spawnPoint.z);
    box->diceWallGo = {
        StaticBox("GuideLeft", {w, b.guideHeight, g.y + 2 * w},
                  c + glm::vec3(-0.5f * (g.x + w), gy, 0), root->transform()),
        StaticBox("GuideRight", {w, b.guideHeight, g.y + 2 * w},
                  c + glm::vec3(0.5f * (g.x + w), gy, 0), root->transform()),
        StaticBox("GuideNear", {g.x + 2 * w, b.guideHeight, w},
                  c + glm::vec3(0, gy, -0.5f * (g.y + w)), root->transform()),
        StaticBox("GuideFar", {g.x + 2 * w, b.guideHeight, w},
                  c + glm::vec3(0, gy, 0.5f * (g.y + w)), root->transform()),
    };
    engine::GameObject* spawn = engine::CreateGameObject("SpawnPoint", root->transform());
    spawn->transform()->SetLocalPosition(b.spawnPoint);
    box->SpawnPointTR = spawn->transform();

    engine::RigidBodyDef body;
    body.mass = b.dieMass;
    body.friction = b.dieFriction;
    body.restitution = b.dieRestitution;
    body.linearDamping = b.linearDamping;
    body.angularDamping = b.angularDamping;
    std::vector<engine::RigidBody*> bodies;
    for (int i = 0; i < o.dice; ++i) {
        engine::GameObject* die = engine::CreateGameObject(DieObjectName(i), root->transform());
        die->AddComponent<engine::BoxCollider>(glm::vec3(b.dieSize));
        bodies.push_back(die->AddComponent<engine::RigidBody>(body));
        box->dicesGo.push_back(die);
    }
    box->Throw();
    Attempt attempt;
    attempt.samples.resize(static_cast<size_t>(o.dice));
    // Until the release.
    for (int frame = 0; frame < 10000 && !box->dicesGo[0]->activeSelf(); ++frame)
        runtime.Step(kStep);
    int still = 0;
    float t = 0.0f;
    while (true) {
        bool resting = true;
        for (int i = 0; i < o.dice; ++i) {
            engine::Transform* tr = box->dicesGo[i]->transform();
            attempt.samples[i].push_back({t, tr->position(), glm::normalize(tr->rotation())});
            engine::RigidBody* rb = bodies[i];
            resting =
                resting && (rb->IsSleeping() || (glm::length(rb->velocity()) < kRestSpeed &&
                                                 glm::length(rb->angularVelocity()) < kRestSpin));
        }
        still = resting ? still + 1 : 0;
        if (still >= kRestFrames) break;
        if (t > o.maxSeconds) return attempt;
        runtime.Step(kStep);
        t += kStep;
    }
    // Every die flat on the floor, inside the rim.
    for (int i = 0; i < o.dice; ++i) {
        const Sample& last = attempt.samples[i].back();
        float alignment = 0.0f;
        TopSide(StoredRotation(last.rotation), {0, 1, 0}, &alignment);
        const glm::vec3 p = last.position;
        const float half = 0.5f * b.dieSize;
        if (alignment < kFlatAlignment || std::abs(p.y - half) > kOnFloorSlack ||
            std::abs(p.x) > 0.5f * b.inner.x - half + kOnFloorSlack ||
            std::abs(p.z) > 0.5f * b.inner.y - half + kOnFloorSlack)
            return attempt;
    }
    attempt.ok = true;
    attempt.length = t;
    return attempt;
}

engine::AnimationTrack PositionTrack(const std::string& path, const std::vector<Sample>& samples,
                                     float tolerance) {
    engine::AnimationTrack track;
    track.path = path;
    track.property = engine::AnimatedProperty::LocalPosition;
    auto value = [](const Sample& s) { return s.position; };
    auto lerp = [](glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; };
    auto error = [](glm::vec3 a, glm::vec3 b) { return glm::distance(a, b); };
    for (size_t k : KeptKeys(samples, value, lerp, error, tolerance))
        track.keys.push_back({Round(samples[k].time, 1e-4), StoredPosition(samples[k].position)});
    return track;
}

engine::AnimationTrack RotationTrack(const std::string& path, std::vector<Sample> samples,
                                     float toleranceDegrees) {
    // Neighbouring keys on the same side, so the file reads as one continuous turn.
    for (size_t k = 1; k < samples.size(); ++k)
        if (glm::dot(samples[k - 1].rotation, samples[k].rotation) < 0.0f)
            samples[k].rotation = -samples[k].rotation;
    engine::AnimationTrack track;
    track.path = path;
    track.property = engine::AnimatedProperty::LocalRotation;
    auto value = [](const Sample& s) { return s.rotation; };
    auto lerp = [](glm::quat a, glm::quat b, float t) { return glm::slerp(a, b, t); };
    for (size_t k : KeptKeys(samples, value, lerp, DegreesBetween, toleranceDegrees)) {
        engine::Keyframe key;
        key.time = Round(samples[k].time, 1e-4);
        key.rotation = StoredRotation(samples[k].rotation);
        track.keys.push_back(key);
    }
    return track;
}

}  // namespace

DiceThrowsFile RecordThrows(const ThrowRecorderOptions& o) {
    if (o.count < 1 || o.dice < 1) throw std::runtime_error("record-throws: nothing to record");
    DiceThrowsFile file;
    file.dice = o.dice;
    uint64_t attemptSeed = o.seed;
    for (int r = 0; r < o.count; ++r) {
        Attempt attempt;
        for (int tries = 0; tries < o.attemptsPerThrow && !attempt.ok; ++tries)
            // Each attempt's draws come from its own seed: a throw does not depend on how many
            // were thrown away before it beyond their number.
            attempt = ThrowOnce(o, attemptSeed++ * engine::SplitMix64::kGolden + 1);
        if (!attempt.ok)
            throw std::runtime_error("record-throws: throw " + std::to_string(r) +
                                     " did not come to rest flat in the box in " +
                                     std::to_string(o.attemptsPerThrow) + " tries");
        DiceThrow t;
        t.data.AnimationStateName = "Throw_" + std::to_string(r);
        t.clip.length = Round(attempt.length, 1e-4);
        for (int i = 0; i < o.dice; ++i) {
            const std::vector<Sample>& samples = attempt.samples[i];
            t.clip.tracks.push_back(PositionTrack(DieObjectName(i), samples, o.positionTolerance));
            t.clip.tracks.push_back(RotationTrack(DieObjectName(i), samples, o.rotationTolerance));
            t.data.topSides.push_back(TopSide(t.clip.tracks.back().keys.back().rotation));
        }
        file.throws.push_back(std::move(t));
    }
    return file;
}

}  // namespace game
