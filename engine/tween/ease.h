// Ease: the standard Penner easing curves by name, evaluated on normalized time. Assets name
// eases by their enumerator ("OutBack"); `Unset` (0) stands for the library default, OutQuad.
// Plain functions and a constant name table: no state, nothing to own.
#pragma once

#include <limits>

#include "engine/platform/records/enum_names.h"

namespace engine {

enum class Ease {
    Unset = 0,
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

// What Unset means.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Passed as overshootOrAmplitude to mean "the curve's own default": 1.70158 overshoot for Back,
// amplitude 1 for Elastic.
inline constexpr float kEaseDefaultParam = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kDefaultBackOvershoot = 1.70158f;

// Eased progress for t in [0, 1] (clamped); 0 at t = 0 and 1 at t = 1 for every curve, and
// beyond [0, 1] in between for Back and Elastic. overshootOrAmplitude: Back's overshoot or
// Elastic's amplitude (values below 1 count as 1). period: Elastic's period as a fraction of
// the duration; 0 means the standard one (0.3, or 0.45 for InOutElastic).
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = kEaseDefaultParam,
                   float period = 0.0f);

const EnumNames<Ease>& EaseNames();

}  // namespace engine
