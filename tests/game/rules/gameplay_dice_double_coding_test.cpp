// Double-coding rules: colour dice and shape dice, the two-dice check that can lose the level,
// the marking of every ordered pair, and what unequal dice counts lead to.
#include <gtest/gtest.h>

#include <optional>

#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/rules/gameplay_dice_double_coding.h"
#include "game/rules/rules_world.h"

namespace {

using game::Bus;
using game::GameplayDice_DoubleCoding;
using game::Message;
using test_support::IdentityShuffle;
using test_support::Names;
using C = game::BlockColor;
using S = game::BlockShape;
using Strings = std::vector<std::string>;

// Three full floors, painted C1/S1, C2/S2, ... C6/S6, C1/S2, C2/S3, C3/S4 in build order.
// Unshuffled, the safe candidates start with (0,0) C1/S1, (0,2) C3/S3, (1,0) C4/S4.
class DoubleCodingTest : public test_support::RulesWorld {
  protected:
    // Kept apart from Start so that a test can repaint blocks in between; the throw made by Start
    // reads the faces as they are then.
    void Build() {
        BuildTower(Level(3));
        PaintDistinct();
    }
    // The level must have the three full floors that Build made. Colour dice take the first
    // indices and shape dice follow, so shape die k has index colours + k.
    GameplayDice_DoubleCoding* Start(int colours, int shapes) {
        game::LevelSO level = Level(3);
        level.DiceGameplayType = game::DiceGameplayType::DoubleCoding;
        level.NumberOfDicesColors = colours;
        level.NumberOfDicesShapes = shapes;
        return Install<GameplayDice_DoubleCoding>(level);
    }
    // The log after the "OnBlockRemoved" line of the last removal.
    Strings AfterRemoval() const {
        // Starts afresh at each removal line, so only what followed the last one is returned. With
        // no removal in the log, the whole log comes back.
        Strings after;
        for (const std::string& line : recorder->log)
            if (line.rfind("OnBlockRemoved", 0) == 0)
                after.clear();
            else
                after.push_back(line);
        return after;
    }
    // Asks the rules about each standing block, without changing anything.
    bool AnyMoveLeft(GameplayDice_DoubleCoding* rules) {
        for (int f = 0; f < tower->floorCount(); ++f)
            for (game::Block* b : tower->floor(f)->Blocks())
                if (rules->IsMoveAvailable(b)) return true;
        return false;
    }
};

TEST_F(DoubleCodingTest, ThrowMakesColourDiceThenShapeDiceOfNewRecords) {
    IdentityShuffle identity;
    Build();
    auto* rules = Start(2, 2);
    // The old marks are cleared before the dice are announced, and the count covers both kinds: 2
    // + 2 = 4.
    EXPECT_EQ(recorder->log, (Strings{"OnClickableBlocksUpdated(none)", "OnSetDices(4)"}));
    // The two safe blocks C1/S1 and C3/S3 are split into halves: their colours go to dice 0 and 1,
    // their shapes to dice 2 and 3. The missing half is written as "--".
    EXPECT_EQ(Names(recorder->upDicesSides), (Strings{"C1/--", "C3/--", "--/S1", "--/S3"}));
    // Two dice of a kind need 12 sides and there are nine dealt records, so the last three wrap
    // round to the first ones. The shape dice start again at record 0, which is why die 0 of each
    // kind begins with 1.
    EXPECT_EQ(Names(recorder->allDicesSides),
              (Strings{"C1/--", "C2/--", "C3/--", "C4/--", "C5/--", "C6/--",  // colour die 0
                       "C1/--", "C2/--", "C3/--", "C1/--", "C2/--", "C3/--",  // colour die 1
                       "--/S1", "--/S2", "--/S3", "--/S4", "--/S5", "--/S6",  // shape die 0
                       "--/S2", "--/S3", "--/S4", "--/S1", "--/S2", "--/S3"}));
    // Compared by address: a face with one half blanked must not be the record that a block of the
    // tower carries.
    for (const auto& face : rules->AllDices)
        for (const auto& dealt : tower->initialBlocksData)
            EXPECT_NE(face.get(), dealt.get()) << "faces are records of the throw";
}

TEST_F(DoubleCodingTest, EachColourDieAndTheShapeDieOfTheSameNumberNameASafeBlock) {
    // No IdentityShuffle here, so the test checks a property that holds for any order and not a
    // fixed list of faces.
    Build();  // shuffled for real, seeded
    auto* rules = Start(3, 3);
    for (int i = 0; i < 3; ++i) {
        // With three colour dice, the partner of colour die i is index 3 + i. Both halves come
        // from one safe block, so putting them together must find a block that is not a centre.
        game::BlockData pair(rules->AllDices[i]->BlockColor, rules->AllDices[3 + i]->BlockShape);
        game::Block* b = BlockWith(pair);
        ASSERT_NE(b, nullptr) << "pair " << i;
        EXPECT_NE(b->blockData->BlockPosition, game::BlockPosition::Center) << "pair " << i;
    }
}

TEST_F(DoubleCodingTest, BlockNeedsAColourDieAndAShapeDieAnyPairing) {
    IdentityShuffle identity;
    Build();
    // The blocks repainted here are floor centres, which are no safe candidates, so the throw
    // still shows C1, C3, S1 and S3.
    Paint(1, 1, C::Color_1, S::Shape_3);  // colour of die 0, shape of die 3: never dealt together
    Paint(2, 1, C::Color_2, S::Shape_1);
    auto* rules = Start(2, 2);  // C1/--, C3/--, --/S1, --/S3
    struct Case {
        int f, j;
        bool allowed;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, true, "a dealt pair"},
        {1, 1, true, "colour and shape from dice of different pairs"},
        {2, 0, false, "colour only (C1/S2)"},
        {2, 1, false, "shape only (C2/S1)"},
        {1, 0, false, "neither (C4/S4)"},
    };
    recorder->Clear();
    for (const Case& c : cases)
        EXPECT_EQ(rules->IsMoveAvailable(BlockAt(c.f, c.j)), c.allowed) << c.why;
    EXPECT_TRUE(recorder->log.empty()) << "refusals are silent: no message, no haptic";
}

TEST_F(DoubleCodingTest, RemovalUsesTheLowestColourDieThenTheLowestShapeDie) {
    IdentityShuffle identity;
    Build();
    // This is the second safe candidate, so its colour goes to die 1 and its shape to die 3.
    Paint(0, 2, C::Color_1, S::Shape_2);  // both colour dice show C1
    auto* rules = Start(2, 2);
    ASSERT_EQ(Names(rules->AllDices), (Strings{"C1/--", "C1/--", "--/S1", "--/S2"}));
    Take(0, 2);
    // C1/S2 could use colour die 0 or 1 and takes 0; only die 3 shows S2. Dice 1 and 2 remain, and
    // their ordered pairs, each die with itself included, give the four marks: colour from the
    // first die, shape from the second.
    EXPECT_EQ(AfterRemoval(), (Strings{"OnDiceUsed(0)", "OnDiceUsed(3)",
                                       "OnClickableBlocksUpdated[C1/-- C1/S1 --/-- --/S1]"}));
    EXPECT_EQ(rules->DicesLeft, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(Names(rules->AllDicesLeft), (Strings{"C1/--", "--/S1"}));
}

TEST_F(DoubleCodingTest, OneDieOfEachKindThrowsAgainAfterEveryRemoval) {
    IdentityShuffle identity;
    Build();
    // Nine blocks minus one is 8, so the new throw has to come at exactly this count.
    tuning().WinStateBlocksOnBoard = 8;  // and even at the winning count
    ApplyTuning();
    Start(1, 1);  // C1/--, --/S1
    Take(0, 0);
    ASSERT_EQ(tower->GetCurrentNumberOfBlocks(), 8);
    // The empty brackets are the marks for no dice left; the later "(none)" is the clearing that
    // goes with the new throw.
    EXPECT_EQ(AfterRemoval(),
              (Strings{"OnDiceUsed(0)", "OnDiceUsed(1)", "OnClickableBlocksUpdated[]",
                       "OnHideDices", "OnClickableBlocksUpdated(none)", "OnSetDices(2)"}));
    EXPECT_EQ(haptics.counts->lightTaps + haptics.counts->failures, 0);
}

// One removal from the dice C1, C3, S1, S3. Each paint entry maps a floor and block index to a
// colour and shape.
struct CheckCase {
    const char* name;
    std::vector<std::pair<std::pair<int, int>, std::pair<C, S>>> paint;
    int f, j;  // the block taken
    Strings used;
    bool lost;
};

TEST_F(DoubleCodingTest, TwoDiceLeftLoseTheLevelWhenNoBlockCarriesTheirPair) {
    // Dice C1/--, C3/--, --/S1, --/S3.
    const CheckCase cases[] = {
        {"the other dealt pair is left", {}, 0, 0, {"OnDiceUsed(0)", "OnDiceUsed(2)"}, false},
        {"C3/S1 is left and no block has it",
         {{{1, 1}, {C::Color_1, S::Shape_3}}},
         1,
         1,
         {"OnDiceUsed(0)", "OnDiceUsed(3)"},
         true},
        {"an unsafe block with C3/S1 is enough",
         {{{1, 1}, {C::Color_1, S::Shape_3}}, {{2, 1}, {C::Color_3, S::Shape_1}}},
         1,
         1,
         {"OnDiceUsed(0)", "OnDiceUsed(3)"},
         false},
    };
    // In the losing case C1/S3 uses dice 0 and 3, which leaves C3 and S1. No block carries C3/S1,
    // so the level is lost; painting one on, even an unsafe centre, saves it.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        IdentityShuffle identity;
        Build();
        // Painting comes before Start, so the throw and the later check see the same faces.
        for (const auto& [at, face] : c.paint) Paint(at.first, at.second, face.first, face.second);
        Start(2, 2);
        Take(c.f, c.j);
        EXPECT_EQ(recorder->Lines("OnDiceUsed"), c.used);
        EXPECT_EQ(recorder->Lines("state GameOverLose").size(), c.lost ? 1u : 0u);
        EXPECT_TRUE(recorder->Lines("OnHideDices").empty()) << "two dice left: no new throw";
        EXPECT_EQ(recorder->setDices, 1);

        // The cases share one fixture. The old rules and tower must be gone before the next Build,
        // or the old rules could still answer messages.
        engine::Destroy(rulesObject);
        engine::Destroy(tower->gameObject());
        runtime->Step();
        recorder->Clear();
        // Each case expects exactly one throw, so the count starts again from zero.
        recorder->setDices = 0;
    }
}

// The expected lines leave out the other game states that a loss passes through.
struct UnequalCase {
    int colours, shapes;
    Strings after;  // after taking (0,0), C1/S1
    bool lost;
};

TEST_F(DoubleCodingTest, UnequalCountsEitherThrowAgainOrLoseOnTwoDiceOfOneKind) {
    const UnequalCase cases[] = {
        {2,
         1,
         {"OnDiceUsed(0)", "OnDiceUsed(2)", "OnClickableBlocksUpdated[C3/--]", "OnHideDices",
          "OnClickableBlocksUpdated(none)", "OnSetDices(3)"},
         false},
        {3,
         1,
         {"OnDiceUsed(0)", "OnDiceUsed(3)", "OnClickableBlocksUpdated[C3/-- C3/-- C4/-- C4/--]",
          "state GameOverLose"},
         true},
        {1,
         3,
         {"OnDiceUsed(0)", "OnDiceUsed(1)", "OnClickableBlocksUpdated[--/S3 --/S4 --/S3 --/S4]",
          "state GameOverLose"},
         true},
    };
    // After C1/S1 is taken, 2+1 dice leave one die, C3, and that leads to a new throw. 3+1 leave
    // C3 and C4, and 1+3 leave S3 and S4: two dice of one kind can never name a block, so the
    // level is lost.
    for (const UnequalCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.colours) + " colour dice, " + std::to_string(c.shapes) +
                     " shape dice");
        IdentityShuffle identity;
        Build();
        auto* rules = Start(c.colours, c.shapes);
        Take(0, 0);
        Strings after = AfterRemoval();
        // The loss broadcasts its states; keep the rules' own lines and the final state.
        std::erase_if(after, [](const std::string& l) {
            // Drops each state line except the loss itself, whose place after the marking is part
            // of the check.
            return l.rfind("state ", 0) == 0 && l != "state GameOverLose";
        });
        EXPECT_EQ(after, c.after);
        if (c.lost) {
            EXPECT_FALSE(AnyMoveLeft(rules)) << "one kind of die is used up";
        }

        engine::Destroy(rulesObject);
        engine::Destroy(tower->gameObject());
        runtime->Step();
        recorder->Clear();
    }
}

TEST_F(DoubleCodingTest, MarkingListsEveryOrderedPairWhateverTheTuning) {
    // The switch is off, yet the list must still come: these rules mark whatever it says.
    tuning().MarkClickableBlocks = false;
    ApplyTuning();
    IdentityShuffle identity;
    Build();
    Start(2, 2);
    recorder->Clear();
    Bus<Message::OnClickableBlocksForceUpdate>::Broadcast();
    ASSERT_NE(recorder->clickable, nullptr);
    // Four dice give 4 x 4 = 16 entries, one row per first die. The first die gives the colour and
    // the second the shape, so rows that start with a shape die have no colour.
    EXPECT_EQ(Names(*recorder->clickable), (Strings{"C1/--", "C1/--", "C1/S1", "C1/S3",  //
                                                    "C3/--", "C3/--", "C3/S1", "C3/S3",  //
                                                    "--/--", "--/--", "--/S1", "--/S3",  //
                                                    "--/--", "--/--", "--/S1", "--/S3"}));
}

TEST_F(DoubleCodingTest, ManualRerollThrowsEveryDieAgain) {
    Build();
    auto* rules = Start(2, 2);
    Take(
        BlockWith(game::BlockData(rules->AllDices[0]->BlockColor, rules->AllDices[2]->BlockShape)));
    // Dice 0 and 2 name one block and are used together. Dice 1 and 3 still name another standing
    // block, so the two-dice check does not end the level.
    ASSERT_EQ(rules->AllDicesLeft.size(), 2u);
    recorder->Clear();
    Bus<Message::OnManualReroll>::Broadcast();
    EXPECT_EQ(recorder->log, (Strings{"OnClickableBlocksUpdated(none)", "OnSetDices(4)"}));
    EXPECT_EQ(rules->DicesLeft, (std::vector<bool>(4, true)));
}

}  // namespace
