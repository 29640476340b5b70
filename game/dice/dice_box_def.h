// DiceBoxDef: the measures of the dice box and of its dice, shared by the box the game shows
// and the physical box the throws are recorded in, so that recorded dice land inside the box
// that is drawn. Units: world units of the box's own frame (its floor's top at y = 0, centred
// on the origin), seconds, kilograms. Designer data (Resources/Templates/DiceTray.json "box").
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>

#include "engine/platform/records/record_fields.h"

namespace game {

struct DiceBoxDef {
    glm::vec2 inner{8.0f, 3.4f};  // the floor inside the rim, along x and z
    float rimHeight = 0.8f;       // above the floor
    float wallThickness = 0.2f;
    float floorThickness = 0.2f;
    float dieSize = 1.0f;  // edge of a die
    // Where the dice are dropped from, and the walls around it that hold them while they land
    // (taken away wallOffDelay after the drop).
    glm::vec3 spawnPoint{0.0f, 3.0f, 0.0f};
    glm::vec2 guideInner{3.0f, 2.6f};
    float guideHeight = 6.0f;
    float ThrowDelay = 1.0f;
    float wallOffDelay = 1.0f;
    // Physics of the recording.
    float gravity = 25.0f;  // units/s², downward
    float dieMass = 1.0f;
    float dieFriction = 0.5f;
    float dieRestitution = 0.35f;
    float boxFriction = 0.6f;
    float boxRestitution = 0.3f;
    float linearDamping = 0.05f;
    float angularDamping = 0.2f;

    static constexpr engine::Float kPositive{0.0f, std::numeric_limits<float>::max(), true};
    using D = DiceBoxDef;
    static constexpr auto fields = std::tuple{
        engine::Field{"inner", &D::inner,
                      "world units of the box floor inside the rim, along x and z"},
        engine::Field{"rimHeight", &D::rimHeight, kPositive,
                      "world units of the rim above the floor"},
        engine::Field{"wallThickness", &D::wallThickness, kPositive, "world units of the walls"},
        engine::Field{"floorThickness", &D::floorThickness, kPositive, "world units of the floor"},
        engine::Field{"dieSize", &D::dieSize, kPositive, "world units of a die's edge"},
        engine::Field{"spawnPoint", &D::spawnPoint, "where the dice are dropped from"},
        engine::Field{"guideInner", &D::guideInner,
                      "world units inside the walls that hold the dice while they land"},
        engine::Field{"guideHeight", &D::guideHeight, kPositive, "world units of those walls"},
        engine::Field{"ThrowDelay", &D::ThrowDelay, "seconds from a throw's start to the drop"},
        engine::Field{"wallOffDelay", &D::wallOffDelay,
                      "seconds from the drop until the guiding walls go"},
        engine::Field{"gravity", &D::gravity, kPositive,
                      "world units per second squared, downward, while throws are recorded"},
        engine::Field{"dieMass", &D::dieMass, kPositive, "a die's mass"},
        engine::Field{"dieFriction", &D::dieFriction, "a die's friction"},
        engine::Field{"dieRestitution", &D::dieRestitution, "a die's bounce"},
        engine::Field{"boxFriction", &D::boxFriction, "the box's friction"},
        engine::Field{"boxRestitution", &D::boxRestitution, "the box's bounce"},
        engine::Field{"linearDamping", &D::linearDamping, "damping of a die's motion"},
        engine::Field{"angularDamping", &D::angularDamping, "damping of a die's spin"},
    };
    // The box holds two dice each way; the drop guide lies inside it and holds a die.
    static void CheckRecord(const DiceBoxDef& d, const engine::FieldPlace& at);
};

}  // namespace game
