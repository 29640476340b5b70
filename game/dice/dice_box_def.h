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
        engine::Field{"inner", &D::inner},
        engine::Field{"rimHeight", &D::rimHeight, kPositive},
        engine::Field{"wallThickness", &D::wallThickness, kPositive},
        engine::Field{"floorThickness", &D::floorThickness, kPositive},
        engine::Field{"dieSize", &D::dieSize, kPositive},
        engine::Field{"spawnPoint", &D::spawnPoint},
        engine::Field{"guideInner", &D::guideInner},
        engine::Field{"guideHeight", &D::guideHeight, kPositive},
        engine::Field{"ThrowDelay", &D::ThrowDelay},
        engine::Field{"wallOffDelay", &D::wallOffDelay},
        engine::Field{"gravity", &D::gravity, kPositive},
        engine::Field{"dieMass", &D::dieMass, kPositive},
        engine::Field{"dieFriction", &D::dieFriction},
        engine::Field{"dieRestitution", &D::dieRestitution},
        engine::Field{"boxFriction", &D::boxFriction},
        engine::Field{"boxRestitution", &D::boxRestitution},
        engine::Field{"linearDamping", &D::linearDamping},
        engine::Field{"angularDamping", &D::angularDamping},
    };
    // The box holds two dice each way; the drop guide lies inside it and holds a die.
    static void CheckRecord(const DiceBoxDef& d, const engine::FieldPlace& at);
};

}  // namespace game
