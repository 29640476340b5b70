/*
 * Turns a tween's progress into the eased fraction of its way. EvaluateEase settles the two ends
 * itself and hands only times strictly between 0 and 1 to Evaluate, which resolves the optional
 * parameters and picks the curve. The bounce and elastic shapes have their own helpers, and the
 * work is done in double until the final result. Back and elastic curves can pass outside 0 to 1
 * on the way, so a caller must not count on that range.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;

// x to a small whole power, and 2^y as exp2: std::pow would bring the general power function
// and its tables into the web page for these alone.
double Power(double x, int n) {
    // Plain repeated multiplication: n of 0 or less gives 1, and a negative x keeps its proper
    // sign, which InOutBack's second half needs for its base 2t - 2.
    double result = 1;
    while (n-- > 0) result *= x;
    return result;
}

// Four parabolas of equal curvature, each moved to the centre of its bounce. They join at height
// 1: the first ends at n / (d * d) = 1, and the second dips to 0.75 at 1.5 / d and is back at 1 by
// 2 / d. The offsets and heights depend on n and d, so change them together.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Penner's elastic, on normalized time. `a` amplitude (>= 1), `p` period, both resolved.
double ElasticPhase(double a, double p) {
    // asin needs 1 / a of at most 1, hence a >= 1. With a = 1 the shift is a quarter period: 0.075
    // for p = 0.3. It makes the sine -1 / a at the swing's full strength, so a * sine is exactly
    // -1 there.
    return p / (2 * kPi) * std::asin(1 / a);
}

double InElastic(double t, double a, double p) {
    double s = ElasticPhase(a, p);
    // Time now runs from -1 to 0, so the swing grows to full strength at the end, where the phase
    // shift brings the result to 1.
    t -= 1;
    return -(a * std::exp2(10 * t) * std::sin((t - s) * 2 * kPi / p));
}

double OutElastic(double t, double a, double p) {
    double s = ElasticPhase(a, p);
    return a * std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

double InOutElastic(double t, double a, double p) {
    double s = ElasticPhase(a, p);
    // Time now runs from -1 to 1: the first half is a growing swing and the second a fading one,
    // each at half height. Both give 0.5 at t = 0, so they join without a jump.
    t = t * 2 - 1;
    if (t < 0) return -0.5 * (a * std::exp2(10 * t) * std::sin((t - s) * 2 * kPi / p));
    return a * std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / p) * 0.5 + 1;
}

double Evaluate(Ease ease, double t, double param, double period) {
    // One parameter serves as overshoot for Back and amplitude for Elastic. NaN means not given,
    // because 0 is a real overshoot: it turns InBack into a plain cubic.
    const bool defaulted = std::isnan(param);
    const double back = defaulted ? kDefaultBackOvershoot : param;
    const double amplitude = defaulted ? 1.0 : std::max(1.0, param);
    switch (ease) {
        case Ease::Unset:
            // kDefaultEase must be a real curve; if it were Unset, this call would never end.
            return Evaluate(kDefaultEase, t, param, period);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5 ? 2 * t * t : 1 - Power(-2 * t + 2, 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - Power(1 - t, 3);
        case Ease::InOutCubic:
            return t < 0.5 ? 4 * t * t * t : 1 - Power(-2 * t + 2, 3) / 2;
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return 1 - Power(1 - t, 4);
        case Ease::InOutQuart:
            return t < 0.5 ? 8 * Power(t, 4) : 1 - Power(-2 * t + 2, 4) / 2;
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return 1 - Power(1 - t, 5);
        case Ease::InOutQuint:
            return t < 0.5 ? 16 * Power(t, 5) : 1 - Power(-2 * t + 2, 5) / 2;
        case Ease::InExpo:
            // Gives about 0.001 at t = 0, not 0; the exact start comes from EvaluateEase.
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc:
            // The max keeps the root's argument from going below 0, where sqrt gives NaN.
            return 1 - std::sqrt(std::max(0.0, 1 - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.0, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(std::max(0.0, 1 - 4 * t * t))) / 2
                           : (std::sqrt(std::max(0.0, 1 - Power(-2 * t + 2, 2))) + 1) / 2;
        case Ease::InElastic:
            // A period that is zero, negative or NaN fails the test and takes the default.
            return InElastic(t, amplitude, period > 0 ? period : 0.3);
        case Ease::OutElastic:
            return OutElastic(t, amplitude, period > 0 ? period : 0.3);
        case Ease::InOutElastic:
            return InOutElastic(t, amplitude, period > 0 ? period : 0.45);
        case Ease::InBack:
            // Below zero until t reaches back / (back + 1): with back = 1, t = 0.25 gives
            // -0.03125.
            return t * t * ((back + 1) * t - back);
        case Ease::OutBack: {
            double u = t - 1;
            return 1 + (back + 1) * u * u * u + back * u * u;
        }
        case Ease::InOutBack: {
            // The larger overshoot applies to both half-size curves, which meet at 0.5 whatever s
            // is.
            double s = back * 1.525;
            return t < 0.5 ? (Power(2 * t, 2) * ((s + 1) * 2 * t - s)) / 2
                           : (Power(2 * t - 2, 2) * ((s + 1) * (t * 2 - 2) + s) + 2) / 2;
        }
        case Ease::InBounce:
            // The In curve is the Out curve reversed in both time and value.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
            // OutBounce(0.5)) / 2, about 0.117.
            return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;  // a value outside the enumeration (bad cast): linear
}

}  // namespace

// Writing the first test as !(t > 0) also sends a NaN time to 0; with t <= 0 it would reach the
// curves.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    // The ends are exact for every curve, so a tween lands exactly on its target.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return static_cast<float>(Evaluate(ease, t, overshootOrAmplitude, period));
}

// A new curve needs a row here and a case in Evaluate, which otherwise treats it as linear.
const EnumNames<Ease>& EaseNames() {
    static const EnumNames<Ease> names{{
        {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
        {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
        {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
        {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
        {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
        {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
        {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
        {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
        {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
        {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
        {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
        {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
        {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
        {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
        {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
        {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
    }};
    return names;
}

}  // namespace engine
