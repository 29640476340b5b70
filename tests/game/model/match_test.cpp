// The match on the model alone, no runtime and no scene: one table of (board, dice, tap) cases
// over all three rule sets, each checked against the MoveResult it must give; then the chest,
// the re-throw for sale and the ways out of a dead end.
#include "game/model/match.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using game::BlockId;
using game::Board;
using game::DiceGameplayType;
using game::ThrownDice;
using game::Die;
using game::Drop;
using game::Match;
using game::MatchState;
using game::MoveKind;
using game::MoveResult;

// A board from one string per floor, bottom first: blocks in list order as slot letter (N, C,
// P), colour digit and shape digit, "N11 C23"; "-" for an empty floor. Floors lie crosswise;
// ids count up in the order written.
Board BoardOf(const std::vector<std::string>& floors) {
    Board board(static_cast<int>(floors.size()), 3);
    BlockId id = 0;
    for (int f = 0; f < static_cast<int>(floors.size()); ++f) {
        std::istringstream in(floors[f]);
        for (std::string b; in >> b;) {
            if (b == "-") continue;
            game::Piece p;
            p.position = b[0] == 'N' ? game::BlockPosition::Negative
                         : b[0] == 'C' ? game::BlockPosition::Center
                                       : game::BlockPosition::Positive;
            p.orientation = (f & 1) ? game::BlockOrientation::_Z : game::BlockOrientation::_X;
            p.color = static_cast<game::BlockColor>(b[1] - '1');
            p.shape = static_cast<game::BlockShape>(b[2] - '1');
            board.Add(f, id++, p);
        }
    }
    return board;
}

// Dice from "11" (colour 1, shape 1), "1-" (a colour die) and "-1" (a shape die).
ThrownDice DiceOf(const std::vector<std::string>& faces) {
    ThrownDice t;
    for (const std::string& f : faces) {
        Die d;
        d.color = f[0] == '-' ? game::BlockColor::NoColor : static_cast<game::BlockColor>(f[0] - '1');
        d.shape = f[1] == '-' ? game::BlockShape::NoShape : static_cast<game::BlockShape>(f[1] - '1');
        t.dice.push_back(d);
    }
    return t;
}

game::LevelSO LevelOf(DiceGameplayType type, int dice, int unlockFloor = 0) {
    game::LevelSO level;
    level.DiceGameplayType = type;
    level.NumberOfDices = dice;
    level.NumberOfDicesColors = level.NumberOfDicesShapes = dice / 2;
    level.TreasureUnlockFloor = unlockFloor;
    return level;
}

constexpr game::MatchSettings kSettings{/*winCount=*/3, /*blockCoins=*/1, /*reThrowPrice=*/4};

Match MatchOf(DiceGameplayType type, const std::vector<std::string>& floors,
              const std::vector<std::string>& dice, int unlockFloor = 0) {
    Board board = BoardOf(floors);
    std::vector<BlockId> dealt = board.Blocks();
    const int n = type == DiceGameplayType::DoubleCoding ? static_cast<int>(dice.size()) : 1;
    Match match(std::move(board), std::move(dealt), LevelOf(type, n, unlockFloor), kSettings);
    match.ShowThrow(DiceOf(dice));
    return match;
}

struct Case {
    const char* name;
    DiceGameplayType rules;
    std::vector<std::string> floors;
    std::vector<std::string> dice;
    BlockId tap;
    // What the pull must give.
    MoveKind kind;
    std::vector<int> diceUsed;
    std::vector<Drop> drops;
    MatchState outcome;
    bool newThrow;
    bool throwHeldBack;
    int combo;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class MatchTakeTest : public ::testing::TestWithParam<Case> {};

TEST_P(MatchTakeTest, GivesTheWholeOutcomeOfThePull) {
    const Case& c = GetParam();
    Match match = MatchOf(c.rules, c.floors, c.dice);
    const Board before = match.board();
    const MoveResult r = match.Take(c.tap);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.diceUsed, c.diceUsed);
    EXPECT_EQ(r.drops, c.drops);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(match.state(), c.outcome);
    EXPECT_EQ(r.newThrow, c.newThrow);
    EXPECT_EQ(r.throwHeldBack, c.throwHeldBack);
    EXPECT_EQ(r.combo, c.combo);
    if (c.kind == MoveKind::Refused) {
        EXPECT_EQ(match.board(), before) << "a refused tap changes nothing";
        EXPECT_EQ(r.coinsPaid, 0);
    } else {
        EXPECT_EQ(r.coinsPaid, kSettings.blockCoins) << "every pull pays, the losing one too";
        EXPECT_FALSE(match.board().Standing(c.tap));
        // The board's own judgement of the pull agrees with what the pull did.
        const game::PullOutcome o = before.Outcome(c.tap, kSettings.winCount);
        EXPECT_EQ(o.drops, c.drops);
        if (c.outcome != MatchState::LostByNoMove) {
            EXPECT_EQ(o.falls, c.outcome == MatchState::LostByFall);
            EXPECT_EQ(o.winsByCount, c.outcome == MatchState::WonByCount);
        }
    }
}

using K = MoveKind;
using State = MatchState;
constexpr auto Classic = DiceGameplayType::Classic;
constexpr auto Reroll = DiceGameplayType::Reroll;
constexpr auto Double = DiceGameplayType::DoubleCoding;

// Floor 1's lone block is what its floor offers, but pulling it lets floor 2's pair drop into
// the gap, and one of them drops on into floor 0's free slot: floor 1 keeps one edge block.
const std::vector<std::string> kCascade = {"N11 C22", "C11", "N33 P44"};

INSTANTIATE_TEST_SUITE_P(
    AllRuleSets, MatchTakeTest,
    ::testing::Values(
        Case{"ClassicCascadeAfterAFloorSafePullTopplesTheTower", Classic, kCascade, {"11"}, 2,
             K::Pull, {0}, {{2, 3}, {2, 4}, {1, 4}}, State::LostByFall, true, true, -1},
        Case{"ClassicEdgePullBesideACentreStands", Classic, kCascade, {"11", "22"}, 0, K::Pull,
             {0}, {}, State::Playing, false, false, -1},
        Case{"ClassicSameFaceOtherBlockUsesTheLowestDie", Classic,
             {"N11 C22 P11", "N33 C11 P44", "C55"}, {"22", "11", "11"}, 4, K::Pull, {1}, {},
             State::Playing, false, false, -1},
        Case{"ClassicColourOnlyIsRefused", Classic, kCascade, {"12"}, 0, K::Refused, {}, {},
             State::Playing, false, false, -1},
        Case{"ClassicCountWinWithADropInFlight", Classic, {"N11 C22", "C33", "C44"}, {"33"}, 2,
             K::Pull, {0}, {{2, 3}}, State::WonByCount, true, false, -1},
        Case{"RerollAllowsAnUnsafePullAndHoldsItsThrowBack", Reroll, kCascade, {"11"}, 2,
             K::Pull, {0}, {{2, 3}, {2, 4}, {1, 4}}, State::LostByFall, true, true, 1},
        Case{"RerollMakesNoThrowAtTheWinningCount", Reroll, {"N11 C22", "C33", "C44"}, {"33"},
             2, K::Pull, {0}, {{2, 3}}, State::WonByCount, false, false, 1},
        Case{"RerollCountsAComboWithDiceLeft", Reroll, {"N11 C22 P33", "N44 C55 P66"},
             {"66", "11"}, 5, K::Pull, {0}, {}, State::Playing, false, false, 1},
        Case{"DoubleCodingPullUsesTheLowestColourThenShapeDie", Double,
             {"N11 C22 P33", "N44 C55 P66"}, {"3-", "1-", "-1", "-3"}, 2, K::Pull, {0, 3}, {},
             State::Playing, false, false, -1},
        Case{"DoubleCodingLastPullLeavingDiceThatNameNoBlockLoses", Double,
             {"N11 C22 P33", "N44 C55 P66"}, {"1-", "2-", "-1", "-3"}, 0, K::Pull, {0, 2}, {},
             State::LostByNoMove, false, false, -1},
        Case{"DoubleCodingColourWithoutShapeIsRefused", Double, {"N11 C22 P33", "N44 C55 P66"},
             {"1-", "-2"}, 0, K::Refused, {}, {}, State::Playing, false, false, -1},
        Case{"DoubleCodingOnePairUsedThrowsAgain", Double, {"N11 C22 P33", "N44 C55 P66"},
             {"1-", "-1"}, 0, K::Pull, {0, 1}, {}, State::Playing, true, false, -1}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(MatchTest, SafetyIsTheWholeOutcomeNotTheFloorAlone) {
    const Board board = BoardOf(kCascade);
    EXPECT_EQ(board.FloorOffers(1), std::vector<BlockId>{2}) << "the floor alone would offer it";
    EXPECT_FALSE(board.IsSafe(2));
    EXPECT_EQ(board.SafeBlocks(), std::vector<BlockId>{0});
    // A fresh Classic throw names only safe blocks.
    Board copy = board;
    std::vector<BlockId> dealt = copy.Blocks();
    Match match(std::move(copy), dealt, LevelOf(Classic, 3), kSettings);
    match.FirstThrow();
    for (const Die& d : match.dice().dice) EXPECT_EQ(d.from, 0);
}

TEST(MatchTest, TheChestWinsOnlyWhileUnlockedAndTheLevelIsPlayed) {
    // Unlock floor 2: locked on a 3-floor tower, open once a floor is gone.
    Match locked = MatchOf(Classic, {"N11 C22 P33", "N55 C66 P11", "C44"}, {"44"}, 2);
    EXPECT_EQ(locked.CollectChest().kind, K::Refused);
    const MoveResult pull = locked.Take(6);
    EXPECT_TRUE(pull.chestUnlocked);
    EXPECT_EQ(pull.chestFloor, 2);
    const MoveResult chest = locked.CollectChest();
    EXPECT_EQ(chest.kind, K::Chest);
    EXPECT_EQ(chest.outcome, State::WonByChest);
    EXPECT_EQ(locked.Take(0).kind, K::Refused) << "a decided level takes no more pulls";

    Match fallen = MatchOf(Reroll, kCascade, {"11"}, 3);
    ASSERT_EQ(fallen.Take(2).outcome, State::LostByFall);
    EXPECT_EQ(fallen.CollectChest().kind, K::Refused) << "the fall decided the level first";
}

TEST(MatchTest, AReThrowIsSoldOnceADieIsUsedWhileTheLevelIsPlayedAndTheCoinsCoverIt) {
    Match match = MatchOf(Reroll, {"N11 C22 P33", "N44 C55 P66"}, {"66", "11"});
    EXPECT_FALSE(match.ReThrowForSale()) << "a fresh throw offers none";
    EXPECT_EQ(match.BuyReThrow(100).kind, K::Refused);
    match.Take(5);
    EXPECT_TRUE(match.ReThrowForSale());
    EXPECT_EQ(match.BuyReThrow(3).kind, K::Refused) << "three coins of four";
    const MoveResult bought = match.BuyReThrow(4);
    EXPECT_EQ(bought.kind, K::ReThrow);
    EXPECT_EQ(bought.coinsPaid, -4);
    EXPECT_TRUE(bought.newThrow);
    EXPECT_EQ(bought.combo, 0);
    EXPECT_FALSE(match.ReThrowForSale()) << "the new throw is fresh";

    Match classic = MatchOf(Classic, {"N11 C22 P33", "N44 C55 P66"}, {"66", "11"});
    classic.Take(5);
    EXPECT_FALSE(classic.ReThrowForSale()) << "Classic sells none by itself";
    classic.OfferReThrow();  // the tutorial shows the button
    EXPECT_TRUE(classic.ReThrowForSale());
}

TEST(MatchTest, TheWaysOutAreExactlyTheOnesThatWorkNow) {
    // Two edge blocks on floor 1: no safe pull for the die that names one of them.
    Match match = MatchOf(Reroll, {"N11 C22 P33", "N44 P55", "C66"}, {"66", "44"}, 0);
    EXPECT_TRUE(match.DeadEnd() == false) << "the top block is safe";
    match.Take(5);  // the chest is at floor 2, unlock floor 0: still locked
    ASSERT_EQ(match.state(), State::Playing);
    EXPECT_TRUE(match.DeadEnd()) << "the die left names floor 1's edge block";
    EXPECT_EQ(match.WaysOutNow(4), (game::WaysOut{true, false, true}));
    EXPECT_EQ(match.WaysOutNow(3), (game::WaysOut{false, false, true}));

    Match open = MatchOf(Classic, {"N11 P22"}, {"11"}, 1);
    EXPECT_TRUE(open.DeadEnd());
    EXPECT_EQ(open.WaysOutNow(100), (game::WaysOut{false, true, true}));
}

}  // namespace
