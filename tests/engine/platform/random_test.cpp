/*
 * Checks the shared random generator: half-open integer ranges, repeatable sequences, a separate
 * cosmetic stream and a scripted source that answers in its place. The generator is global state,
 * so the tests seed it before they rely on its draws.
 */
#include "engine/platform/system/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Random;

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundAndReachEveryOtherValue) {
    Random::InitState(99);
    std::vector<int> seen(4, 0);
    // A given value out of four would be missed in 400 fair draws with a chance of 0.75 to the
    // power of 400, and the fixed seed makes each run alike.
    for (int i = 0; i < 400; ++i) {
        int k = Random::Range(2, 6);
        ASSERT_GE(k, 2);
        ASSERT_LT(k, 6);
        ++seen[k - 2];
    }
    for (int count : seen) EXPECT_GT(count, 0);
    EXPECT_EQ(Random::Range(3, 3), 3) << "an empty range gives its lower bound";
    EXPECT_EQ(Random::Range(5, 1), 5);
}

TEST(RandomTest, SeedingRepeatsTheSequence) {
    auto draw = [] {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1000));
        return out;
    };
    Random::InitState(42);
    std::vector<int> first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
}

TEST(RandomTest, DrawsForTheEyeLeaveTheGamesDrawsAlone) {
    auto game = [](bool withLooks) {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) {
            out.push_back(Random::Range(0, 1000));
            // Both the integer and the float form are drawn between game draws; on one shared
            // stream the game's second number would already differ.
            if (withLooks) Random::CosmeticRange(0, 360), Random::CosmeticRange(-1.0f, 1.0f);
        }
        return out;
    };
    Random::InitState(42);
    const std::vector<int> alone = game(false);
    Random::InitState(42);
    EXPECT_EQ(game(true), alone) << "a die's spin shifts no rule's draw";
    auto looks = [](uint64_t seed) {
        Random::InitState(seed);
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(Random::CosmeticRange(0, 1000));
        return out;
    };
    // InitState() seeds the cosmetic stream too, so it repeats with the seed.
    EXPECT_EQ(looks(7), looks(7));
    EXPECT_NE(looks(7), looks(8));
}

TEST(RandomTest, ScriptedSourceAnswersUntilItGoesOutOfScope) {
    std::vector<std::pair<int, int>> asked;
    {
        engine::ScopedRandomSource source([&](int min, int max) {
            asked.emplace_back(min, max);
            // Answers with the highest value allowed, 9 for 0 to 10.
            return max - 1;
        });
        EXPECT_EQ(Random::Range(0, 10), 9);
        EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range asks nobody";
    }
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 10}}));
    Random::InitState(1);
    int k = Random::Range(0, 1000000);
    Random::InitState(1);
    EXPECT_EQ(Random::Range(0, 1000000), k) << "the generator is back";
}

}  // namespace
