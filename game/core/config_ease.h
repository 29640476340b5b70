// ConfigEase: the ease values that configuration assets store by name ("Linear", "OutBack").
// Stand-in for the tween library's ease enumeration until it is in the tree: the same Penner
// names, Unset = 0 first; the configuration code only uses these two names.
#pragma once

#include <cstdint>

#include "engine/platform/json_asset.h"

namespace game {

enum class ConfigEase : int32_t {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

const engine::EnumNames<ConfigEase>& ConfigEaseNames();

}  // namespace game
