/*
 * Keeps the label scale in the current world's Setting; Set raises anything lower to 1, so 0.8 is
 * stored as 1.
 */
#include "engine/ui/text_scale.h"

#include <algorithm>

#include "engine/platform/system/world.h"

namespace engine::TextScale {

namespace {

struct Setting {
    static constexpr bool kInherited = true;
    float scale = 1.0f;
};

}  // namespace

float Get() {
    return World::Current().Get<Setting>().scale;
}

void Set(float scale) {
    World::Current().Get<Setting>().scale = std::max(1.0f, scale);
}

}  // namespace engine::TextScale
