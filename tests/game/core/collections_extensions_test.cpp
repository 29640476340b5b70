/*
 * Pins down the random-pick, shuffle and fill helpers by replacing the random source with scripted
 * answers, then comparing both the results and the ranges that were asked for. A ScriptedDraws
 * must be alive while the helper runs, since it supplies the integer draws and logs them. Two
 * tests use the seeded real generator instead, to check properties that hold whatever is drawn.
 * Ranges are half-open: (0, 4) may answer 0 to 3.
 */
#include "game/core/collections_extensions.h"

#include <gtest/gtest.h>

#include <array>
#include <list>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/system/random.h"

namespace {

using game::CollectionsExtensions;

// Answers the integer draws from a script and records the ranges asked for.
class ScriptedDraws {
  public:
    // The lambda captures this, so the object has to stay where it was built. The range is logged
    // before the script is checked, so a draw beyond the script still shows up in ranges. Such a
    // draw fails the test without ending it and answers min, which keeps the index inside the
    // range.
    explicit ScriptedDraws(std::vector<int> answers)
        : answers_(std::move(answers)), source_([this](int min, int max) {
              ranges.emplace_back(min, max);
              if (next_ >= answers_.size()) {
                  ADD_FAILURE() << "more draws than scripted";
                  return min;
              }
              return answers_[next_++];
          }) {}

    std::vector<std::pair<int, int>> ranges;  // (min, max) of every draw, in order

  private:
    std::vector<int> answers_;
    size_t next_ = 0;
    // Declared last so that it is built after the members its lambda uses and destroyed before
    // them.
    engine::ScopedRandomSource source_;
};

using Ranges = std::vector<std::pair<int, int>>;

// The last open position is swapped with a drawn index from 0 up to and including itself, then the
// open part shrinks by one. With draws 0, 0, 0 the list a b c d becomes d b c a, then c b d a,
// then b c d a. The first position needs no draw, so n elements take n - 1 draws and lists of zero
// or one take none.
TEST(ShuffleTest, DrawsOncePerPositionFromTheEndAndSwapsIntoIt) {
    struct Case {
        std::vector<std::string> list;
        std::vector<int> draws;
        Ranges ranges;
        std::vector<std::string> result;
    };
    const std::vector<Case> cases = {
        {{}, {}, {}, {}},
        {{"a"}, {}, {}, {"a"}},
        {{"a", "b"}, {1}, {{0, 2}}, {"a", "b"}},
        {{"a", "b"}, {0}, {{0, 2}}, {"b", "a"}},
        // k=1 swaps b and d; k=0 swaps a and c; k=1 keeps.
        {{"a", "b", "c", "d"}, {1, 0, 1}, {{0, 4}, {0, 3}, {0, 2}}, {"c", "d", "a", "b"}},
        {{"a", "b", "c", "d"}, {3, 2, 1}, {{0, 4}, {0, 3}, {0, 2}}, {"a", "b", "c", "d"}},
        {{"a", "b", "c", "d"}, {0, 0, 0}, {{0, 4}, {0, 3}, {0, 2}}, {"b", "c", "d", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.list) + " with draws " +
                     testing::PrintToString(c.draws));
        std::vector<std::string> list = c.list;
        ScriptedDraws draws(c.draws);
        std::vector<std::string>& returned = CollectionsExtensions::Shuffle(list);
        EXPECT_EQ(&returned, &list) << "shuffles in place";
        EXPECT_EQ(list, c.result);
        // Comparing the whole log catches a wrong bound even where the scripted answers happen to
        // give the right order.
        EXPECT_EQ(draws.ranges, c.ranges);
    }
}

TEST(ShuffleTest, WorksOnFixedArraysSpansAndBitVectors) {
    std::array<int, 3> fixed{1, 2, 3};
    int plain[3] = {1, 2, 3};
    std::vector<int> backing{1, 2, 3, 4};
    std::vector<bool> bits{true, false, false};
    {
        // Each three-element shuffle takes two zeros: 1 2 3 becomes 3 2 1, then 2 3 1. The bit
        // vector matters because its elements are reached through proxy objects, not plain
        // references, so an ordinary reference swap would not do.
        ScriptedDraws draws({0, 0, 0, 0, 0, 0, 0, 0, 0});
        CollectionsExtensions::Shuffle(fixed);
        CollectionsExtensions::Shuffle(plain);
        CollectionsExtensions::Shuffle(std::span(backing).first(3));
        CollectionsExtensions::Shuffle(bits);
    }
    EXPECT_EQ(fixed, (std::array<int, 3>{2, 3, 1}));
    EXPECT_EQ(std::vector<int>(plain, plain + 3), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(backing, (std::vector<int>{2, 3, 1, 4})) << "only the span's part moves";
    EXPECT_EQ(bits, (std::vector<bool>{false, false, true}));
}

// The fixed seed keeps the counts the same from run to run. An even spread would give about 100
// per order in 600 shuffles, so the bound of 50 leaves wide room for chance but still catches an
// order that is rare or absent.
TEST(ShuffleTest, EveryOrderComesOutOfTheRealGenerator) {
    engine::Random::InitState(12345);
    std::vector<int> counts(6, 0);
    for (int i = 0; i < 600; ++i) {
        std::array<int, 3> list{0, 1, 2};
        CollectionsExtensions::Shuffle(list);
        std::array<int, 3> sorted = list;
        std::ranges::sort(sorted);
        ASSERT_EQ(sorted, (std::array<int, 3>{0, 1, 2})) << "a permutation";
        // Gives each order its own slot: the first element picks a pair of slots and the order of
        // the other two picks one of them. For example, 2 1 0 goes to 2 * 2 + 1 = 5 and 0 1 2 goes
        // to 0.
        ++counts[list[0] * 2 + (list[1] > list[2] ? 1 : 0)];
    }
    for (int count : counts) EXPECT_GT(count, 50) << "each of the six orders turns up";
}

TEST(RandomElementTest, PicksByOneDrawOverTheWholeOrTheLimitedRange) {
    std::array<char, 4> letters{'w', 'x', 'y', 'z'};
    std::list<std::string> names{"ann", "bob", "cy"};
    // The answers are used up in call order, so moving one of the calls below would change what
    // the others return.
    ScriptedDraws draws({2, 1, 0, 3});
    EXPECT_EQ(CollectionsExtensions::RandomElement(letters), 'y');
    EXPECT_EQ(CollectionsExtensions::RandomElement(names), "bob") << "by enumeration order";
    EXPECT_EQ(CollectionsExtensions::RandomElementLimited(letters, 2), 'w');
    CollectionsExtensions::RandomElement(letters) = 'Z';
    EXPECT_EQ(letters[3], 'Z') << "the element itself, not a copy";
    EXPECT_EQ(draws.ranges, (Ranges{{0, 4}, {0, 3}, {0, 2}, {0, 4}}));
}

TEST(RandomElementTest, AnEmptyCollectionThrowsInsteadOfReadingOutside) {
    std::vector<int> none;
    std::list<int> noneListed;
    EXPECT_THROW(CollectionsExtensions::RandomElement(none), std::out_of_range);
    EXPECT_THROW(CollectionsExtensions::RandomElement(noneListed), std::out_of_range);
    std::array<int, 2> two{1, 2};
    // The scripted 2 is allowed by the limit of 3 but lies one past the last index of two
    // elements, so the pick itself has to check the index against the real size.
    ScriptedDraws draws({2});
    EXPECT_THROW(CollectionsExtensions::RandomElementLimited(two, 3), std::out_of_range)
        << "a limit past the end is the caller's bug";
}

// The excluded index is both input and output: it comes back as the index just picked, ready for
// the next call. For {10, 20} with 0 excluded, the draws 0 and 0 are thrown away, then 1 gives 20
// and the index becomes 1. A single element is returned even when it is the excluded one, since
// redrawing could never end.
TEST(RandomOtherElementTest, RedrawsUntilTheIndexDiffersAndReportsIt) {
    struct Case {
        std::vector<int> array;
        int excluded;
        std::vector<int> draws;
        int element;
        int excludedAfter;
    };
    const std::vector<Case> cases = {
        {{10, 20}, 0, {0, 0, 1}, 20, 1},
        {{10, 20, 30}, 2, {2, 0}, 10, 0},
        {{10, 20, 30}, -1, {2}, 30, 2},  // outside the array: the first draw stands
        {{10, 20, 30}, 7, {1}, 20, 1},
        {{10}, 0, {}, 10, 0},  // one element: no draw, index untouched
        {{10}, 5, {}, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.array) + " excluding " + std::to_string(c.excluded));
        ScriptedDraws draws(c.draws);
        int excluded = c.excluded;
        EXPECT_EQ(CollectionsExtensions::RandomOtherElement(c.array, excluded), c.element);
        EXPECT_EQ(excluded, c.excludedAfter);
        // Equal counts show that drawing stopped at the first acceptable index and that the
        // one-element cases drew nothing.
        EXPECT_EQ(draws.ranges.size(), c.draws.size());
    }
    std::vector<int> none;
    int excluded = 0;
    EXPECT_THROW(CollectionsExtensions::RandomOtherElement(none, excluded), std::out_of_range)
        << "an empty array would otherwise draw forever";
}

TEST(RandomOtherElementTest, TwoElementsAlwaysGiveTheOtherOne) {
    engine::Random::InitState(7);
    const std::array<std::string, 2> pair{"first", "second"};
    for (int i = 0; i < 20; ++i) {
        // Set back to 0 on each pass because the call overwrites it with 1; otherwise the next
        // pass would expect the first element.
        int excluded = 0;
        EXPECT_EQ(CollectionsExtensions::RandomOtherElement(pair, excluded), "second");
        EXPECT_EQ(excluded, 1);
    }
}

TEST(FillWithTest, SetsEveryElementAndLeavesAnEmptyArrayAlone) {
    std::array<int, 3> three{1, 2, 3};
    std::vector<std::string> none;
    CollectionsExtensions::FillWith(three, 9);
    CollectionsExtensions::FillWith(none, std::string("x"));
    EXPECT_EQ(three, (std::array<int, 3>{9, 9, 9}));
    EXPECT_TRUE(none.empty());
}

}  // namespace
