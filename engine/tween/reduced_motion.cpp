/*
 * Keeps two independent flags and a list of marked tween handles in the current world; On() holds
 * while either flag is set. Marking and counting both prune finished handles first, so the list
 * needs no clean-up of its own.
 */
#include "engine/tween/reduced_motion.h"

#include <algorithm>
#include <vector>

#include "engine/platform/system/world.h"

namespace engine::ReducedMotion {

namespace {

struct Setting {
    static constexpr bool kInherited = true;
    bool chosen = false;
    bool system = false;
};

// Not inherited: a world counts only its own tweens.
struct Marked {
    std::vector<Tween> tweens;
};

Setting& setting() {
    return World::Current().Get<Setting>();
}

}  // namespace

bool On() {
    const Setting& s = setting();
    return s.chosen || s.system;
}

bool Chosen() {
    return setting().chosen;
}

void SetChosen(bool on) {
    setting().chosen = on;
}

bool System() {
    return setting().system;
}

void SetSystem(bool on) {
    setting().system = on;
}

Tween Mark(Tween tween) {
    std::vector<Tween>& list = World::Current().Get<Marked>().tweens;
    // Handles share ownership of the tween's core, so dropping the inactive ones here also stops
    // this list keeping finished cores alive.
    std::erase_if(list, [](const Tween& t) { return !t.IsActive(); });
    if (tween.IsActive()) list.push_back(tween);
    return tween;
}

int RunningTweens() {
    std::vector<Tween>& list = World::Current().Get<Marked>().tweens;
    std::erase_if(list, [](const Tween& t) { return !t.IsActive(); });
    return static_cast<int>(list.size());
}

}  // namespace engine::ReducedMotion
