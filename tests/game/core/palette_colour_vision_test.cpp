// The shipped palette for players with a colour-vision deficiency: under a full protanopia,
// deuteranopia and tritanopia (simulated as Machado, Oliveira and Fernandes 2009 do, severity
// 1, on linear RGB) every two block colours that one level uses together stay at least 10 apart
// in CIEDE2000, and every shape symbol keeps a 3:1 contrast on its block, greyed or not, with
// normal vision and under each simulation. A designer's new colour is held to the same, and so
// is every theme of the shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/vec3.hpp>
#include <cstdio>
#include <string>
#include <vector>

#include "game/core/assets_configuration.h"
#include "game/core/configuration.h"
#include "game/core/core_test_env.h"
#include "game/core/levels_configuration.h"
#include "game/core/rewards_configuration.h"
#include "game/core/theme_look.h"

namespace {

using Matrix = std::array<glm::vec3, 3>;  // rows

// The rows of m multiply a colour in linear RGB. The identity matrix stands for normal vision, so
// one loop can check all the visions in the same way.
struct Vision {
    const char* name;
    Matrix m;
};
// Every matrix row adds up to 1 within rounding, for example 0.152286 + 1.052583 - 0.204868 =
// 1.000001, so greys stay grey under each vision. A mistyped coefficient would break that sum.
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f},
       {0.114503f, 0.786281f, 0.099216f},
       {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f},
       {0.280085f, 0.672501f, 0.047413f},
       {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia",
     {{{1.255528f, -0.076749f, -0.178779f},
       {-0.078411f, 0.930809f, 0.147602f},
       {0.004733f, 0.691367f, 0.303900f}}}},
};

double ToLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// sRGB (0..1) as the vision sees it, in linear RGB clamped to the display's range.
glm::dvec3 Seen(const Vision& v, glm::vec3 srgb) {
    const glm::dvec3 lin(ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b));
    glm::dvec3 out;
    // Saturated colours can leave the displayable range: pure blue under protanopia gives
    // -0.204868 for red, clamped to 0, and 1.051998 for blue, clamped to 1.
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(v.m[i].x * lin.x + v.m[i].y * lin.y + v.m[i].z * lin.z, 0.0, 1.0);
    return out;
}

// Expects linear RGB. The weights add up to 1, so white gives 1 and black 0.
double Luminance(glm::dvec3 lin) {
    return 0.2126 * lin.r + 0.7152 * lin.g + 0.0722 * lin.b;
}

// The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 keeps
// the divisor above zero: white on black gives 1.05 / 0.05 = 21.
double Contrast(glm::dvec3 a, glm::dvec3 b) {
    double la = Luminance(a) + 0.05, lb = Luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

glm::dvec3 Lab(glm::dvec3 lin) {
    // Linear sRGB to XYZ (D65), then to CIELAB.
    const double x = (0.4124564 * lin.r + 0.3575761 * lin.g + 0.1804375 * lin.b) / 0.95047;
    const double y = 0.2126729 * lin.r + 0.7151522 * lin.g + 0.0721750 * lin.b;
    const double z = (0.0193339 * lin.r + 0.1191920 * lin.g + 0.9503041 * lin.b) / 1.08883;
    // The two branches meet at t = 216/24389, where both give 24/116, about 0.207. The straight
    // part makes black come out at exactly L = 0.
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// CIEDE2000 (Sharma, Wu and Dalal 2005), kL = kC = kH = 1.
double DeltaE2000(glm::dvec3 lab1, glm::dvec3 lab2) {
    constexpr double kPi = 3.14159265358979323846;
    auto deg = [&](double r) { return r * 180.0 / kPi; };
    auto rad = [&](double d) { return d * kPi / 180.0; };
    const double c1 = std::hypot(lab1.y, lab1.z), c2 = std::hypot(lab2.y, lab2.z);
    const double cBar7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Stretches the a axis for weak colours: g is close to 0.5 near grey and falls towards 0 as
    // the mean chroma passes 25.
    const double g = 0.5 * (1.0 - std::sqrt(cBar7 / (cBar7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * lab1.y, a2 = (1.0 + g) * lab2.y;
    const double cp1 = std::hypot(a1, lab1.z), cp2 = std::hypot(a2, lab2.z);
    auto hue = [&](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        double h = deg(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(lab1.z, a1), h2 = hue(lab2.z, a2);
    const double dL = lab2.x - lab1.x, dC = cp2 - cp1;
    double dh = 0.0;
    // Takes the shorter way round the hue circle: from 350 to 10 degrees the raw -340 becomes 20.
    // If either colour is grey, the hue difference stays 0.
    if (cp1 * cp2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2.0));
    const double lBar = (lab1.x + lab2.x) / 2.0, cpBar = (cp1 + cp2) / 2.0;
    // With a grey in the pair the sum is left unhalved, and since the grey's hue is 0 it equals
    // the other colour's hue. Otherwise the mean must lie on the shorter arc: 350 and 10 give 0,
    // not 180, and 340 and 10 give 355.
    double hBar = h1 + h2;
    if (cp1 * cp2 != 0.0) {
        if (std::abs(h1 - h2) <= 180.0)
            hBar /= 2.0;
        else
            hBar = (h1 + h2 < 360.0) ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(rad(hBar - 30.0)) + 0.24 * std::cos(rad(2.0 * hBar)) +
                     0.32 * std::cos(rad(3.0 * hBar + 6.0)) - 0.20 * std::cos(rad(4.0 * hBar - 63.0));
    // Largest at hue 275, in the blues, and fading on both sides. Through rt it couples the chroma
    // and hue differences, which the other terms treat as independent.
    const double dTheta = 30.0 * std::exp(-std::pow((hBar - 275.0) / 25.0, 2.0));
    const double cpBar7 = std::pow(cpBar, 7.0);
    const double rc = 2.0 * std::sqrt(cpBar7 / (cpBar7 + std::pow(25.0, 7.0)));
    const double l50 = (lBar - 50.0) * (lBar - 50.0);
    // Lightness differences count fully around L = 50 and less towards the ends: at a mean of 100
    // the divisor is about 1.75.
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * cpBar;
    const double sh = 1.0 + 0.015 * cpBar * t;
    const double rt = -std::sin(rad(2.0 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

TEST(PaletteColourVision, TheFormulaMatchesPublishedPairs) {
    // Sharma, Wu and Dalal's test data: pairs 1, 7 and 17.
    EXPECT_NEAR(DeltaE2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    // The first colour is a pure grey, so this pair takes the path without a hue difference.
    EXPECT_NEAR(DeltaE2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
    // The hues are 0 and about 332 degrees, so both the difference and the mean have to wrap
    // around.
    EXPECT_NEAR(DeltaE2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
}

// The assets root is set before a test body asks for a configuration instance, and the instances
// are reset after the body has finished with its references.
class PaletteTest : public ::testing::Test {
  protected:
    void SetUp() override { game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR); }
    void TearDown() override { game::Configuration::ResetInstancesForTests(); }
    testenv::CoreEnvironment env;
};

// Every two colours of the largest set a level deals stay apart, and every symbol reads on its
// block, greyed or not, under each vision; returns the worst pair for the log.
std::string CheckLook(const game::AssetsConfiguration& assets, int mostColours,
                      const std::string& look) {
    double worst = 1e9;
    std::string worstPair;
    for (const Vision& v : kVisions) {
        // A level of n colours deals colours 0 to n - 1: the pairs of the largest set cover
        // every level's.
        for (int i = 0; i < mostColours; ++i)
            for (int j = i + 1; j < mostColours; ++j) {
                const double d = DeltaE2000(Lab(Seen(v, assets.NormalBlockSO[i].BaseColor)),
                                            Lab(Seen(v, assets.NormalBlockSO[j].BaseColor)));
                EXPECT_GE(d, 10.0) << look << ", " << v.name << ": colours " << i << " and " << j;
                if (d < worst) {
                    worst = d;
                    worstPair = std::string(v.name) + ", colours " + std::to_string(i) + " and " +
                                std::to_string(j);
                }
            }
        for (int i = 0; i < mostColours; ++i)
            for (const auto* set : {&assets.NormalBlockSO, &assets.GrayedBlockSO}) {
                const game::BlockColorSO& c = (*set)[i];
                EXPECT_GE(Contrast(Seen(v, c.SpriteColor), Seen(v, c.BaseColor)), 3.0)
                    << look << ", " << v.name << ": the symbol of colour " << i
                    << (set == &assets.GrayedBlockSO ? ", greyed" : "");
            }
    }
    char line[160];
    std::snprintf(line, sizeof line, "%s: worst pair %s at %.1f", look.c_str(), worstPair.c_str(),
                  worst);
    return line;
}

TEST_F(PaletteTest, ColoursOfALevelStayApartAndSymbolsReadUnderEveryDeficiency) {
    int mostColours = game::RewardsConfiguration::instance().DailyLevel.maxColors;
    for (const auto& level : game::LevelsConfiguration::instance().AllLevels)
        mostColours = std::max(mostColours, level->numberOfColors);
    // The base look, and every theme of the shop laid over it, as the player sees them.
    std::vector<std::string> looks{""};
    for (const game::ThemeSO& theme : game::RewardsConfiguration::instance().Themes)
        looks.push_back(theme.name);
    for (const std::string& look : looks) {
        game::SetChosenTheme(look);
        const game::AssetsConfiguration& assets = game::ThemedAssets();
        ASSERT_LE(mostColours, static_cast<int>(assets.NormalBlockSO.size())) << look;
        ASSERT_LE(mostColours, static_cast<int>(assets.GrayedBlockSO.size())) << look;
        std::printf("%s\n", CheckLook(assets, mostColours, look.empty() ? "base" : look).c_str());
    }
    game::SetChosenTheme("");
}

}  // namespace
