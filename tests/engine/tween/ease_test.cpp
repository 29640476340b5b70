/*
 * Pins the easing functions from three sides: properties shared by the whole enum, known values on
 * single curves, and the extra parameters of the back and elastic families. The first test walks
 * the enum by number and also checks that names and values map both ways. The others compare
 * results with closed-form values or with each other.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using engine::Ease;
using engine::EaseNames;
using engine::EvaluateEase;

// Relies on InOutBounce being the last enumerator and on the values running from 0 without gaps.
// An ease added after it would not be tested until this changes.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(EaseTest, EveryEaseHasOneNameAndStartsAtZeroAndEndsAtOne) {
    std::set<std::string> seen;
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        const std::string name = EaseNames().Name(ease);
        SCOPED_TRACE(name);
        ASSERT_NE(name, "?");
        // Insert reports false for a name already in the set, so two eases sharing a name fail
        // here.
        EXPECT_TRUE(seen.insert(name).second);
        EXPECT_EQ(EaseNames().Find(name), ease);
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        // Close to the ends the curves approach them (no jump at either end).
        EXPECT_NEAR(EvaluateEase(ease, 1e-4f), 0.0f, 2e-2f);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-4f), 1.0f, 2e-2f);
        // Outside [0, 1] the time is clamped.
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    }
    EXPECT_FALSE(EaseNames().Find("outback").has_value());
}

struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, MidpointsFollowThePennerCurves) {
    // The values follow from the formulas. InBack at 0.5 with overshoot 1.70158 is 0.25 * (2.70158
    // * 0.5 - 1.70158) = -0.0876975. InOutBounce at 0.25 is half of InBounce at 0.5, so 0.234375 /
    // 2 = 0.1171875.
    const Midpoint cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f},  // the default
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
    };
    for (const Midpoint& c : cases) {
        SCOPED_TRACE(EaseNames().Name(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackAndElasticTakeTheirParameters) {
    // Back: the overshoot sets how far it swings back first.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 2.0f), -0.125f, 1e-6f);
    // The out curve mirrors the in curve: 1 - (-0.125) = 1.125.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 2.0f), 1.125f, 1e-6f);
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);  // plain cubic
    // Elastic: amplitude 2 and period 0.4 of the duration.
    EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, 2.0f, 0.4f), 1.0541266f, 1e-5f);
    // An amplitude below 1 counts as 1; period 0 is the standard 0.3.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutElastic, 0.37f, 0.5f, 0.0f),
                    EvaluateEase(Ease::OutElastic, 0.37f));
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutElastic, 0.37f, 1.0f, 0.3f),
                    EvaluateEase(Ease::OutElastic, 0.37f));
    // A shorter period wobbles more often: count the crossings of the end value.
    auto crossings = [](float period) {
        int n = 0;
        float last = EvaluateEase(Ease::OutElastic, 0.001f, 1.0f, period) - 1.0f;
        // The samples run from 0.001 to 0.999. Time 1 is left out because the difference there is
        // exactly 0, which counts as not negative and could add a false crossing.
        for (int i = 2; i < 1000; ++i) {
            float v = EvaluateEase(Ease::OutElastic, i / 1000.0f, 1.0f, period) - 1.0f;
            if ((v < 0) != (last < 0)) ++n;
            last = v;
        }
        return n;
    };
    EXPECT_GT(crossings(0.1f), crossings(0.3f));
    // Ends stay exact whatever the parameters.
    EXPECT_EQ(EvaluateEase(Ease::InOutElastic, 1.0f, 3.0f, 0.2f), 1.0f);
    EXPECT_EQ(EvaluateEase(Ease::InOutBack, 0.0f, 4.0f), 0.0f);
}

}  // namespace
