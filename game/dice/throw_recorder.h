// The throw recorder behind `dicetower-tools record-throws`: drops real dice into a physical
// DiceBox in a Bullet world of its own, samples every die's pose until all of them rest, and
// keeps the throw as a clip (a position and a quaternion track per die, relative to the box's
// floor) with the side each die ends with on top. A throw whose dice do not all come to rest
// flat on the box's floor in time is thrown again. Seeded, it records the same throws every
// time. Designer tooling; the game only plays what it wrote.
#pragma once

#include <cstdint>
#include <vector>

#include "game/dice/dice_box_def.h"
#include "game/dice/dice_throws_file.h"

namespace game {

struct ThrowRecorderOptions {
    int count = 8;  // recordings
    int dice = 6;   // dice in each
    uint64_t seed = 1;
    DiceBoxDef box;
    // Seconds a throw may take from the drop until every die rests; the game flies the dice to
    // the tray at animToTopDelay, so a throw should be over well before.
    float maxSeconds = 2.7f;
    // Keys that a straight line (a shortest-way turn) between their neighbours reproduces this
    // closely are left out.
    float positionTolerance = 0.01f;  // world units
    float rotationTolerance = 0.75f;  // degrees
    int attemptsPerThrow = 40;
};

// Throws std::runtime_error when a recording cannot be made in attemptsPerThrow tries.
DiceThrowsFile RecordThrows(const ThrowRecorderOptions& options);

}  // namespace game
