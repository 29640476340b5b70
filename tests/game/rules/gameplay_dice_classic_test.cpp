// Classic rules: the throw from safely removable blocks, matching, which die a removal uses,
// the message order when the last die goes, re-throws, and the tower that offers no face.
#include <gtest/gtest.h>

#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/rules/gameplay_dice_classic.h"
#include "game/rules/rules_world.h"

namespace {

using game::BlockColor;
using game::BlockShape;
using game::Bus;
using game::GameplayDice_Classic;
using game::Message;
using test_support::IdentityShuffle;
using test_support::Names;
using A = game::BlockArrangement;
using C = game::BlockColor;
using S = game::BlockShape;
using Strings = std::vector<std::string>;

// Plays the classic dice rules on painted towers and checks both the messages they send and the
// lists they keep. A test builds and paints the tower first, then installs the rules, which throw
// at once from the blocks they find; Take then removes blocks while the recorder logs what is
// sent. AllDices holds the whole throw, AllDicesLeft the faces still to be used, and DicesLeft one
// flag per die. A test that names exact faces needs an IdentityShuffle alive before the throw.
class ClassicTest : public test_support::RulesWorld {
  protected:
    // Sets only the number of dice. The level passed in must have the same layout as the one given
    // to BuildTower.
    game::LevelSO Dice(int dice, game::LevelSO level) {
        level.NumberOfDices = dice;
        return level;
    }
    static std::vector<bool> Flags(const GameplayDice_Classic& rules) { return rules.DicesLeft; }
};

TEST_F(ClassicTest, FirstThrowComesFromSafelyRemovableBlocks) {
    BuildTower(Level(3));
    PaintDistinct();
    auto* rules = Install<GameplayDice_Classic>(Dice(3, Level(3)));

    ASSERT_EQ(recorder->log, Strings{"OnSetDices(3)"});
    EXPECT_EQ(recorder->diceCount, 3);
    // Three dice with six sides each make 18 records, while upDicesSides holds one face per die.
    EXPECT_EQ(recorder->allDicesSides.size(), 18u);
    ASSERT_EQ(recorder->upDicesSides.size(), 3u);
    // PaintDistinct gives the nine blocks different faces, so a face leads back to one block and
    // its position can be checked.
    for (const auto& face : recorder->upDicesSides) {
        game::Block* b = BlockWith(*face);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b->blockData->BlockPosition, game::BlockPosition::Center)
            << "a centre block of a full floor is never safe";
    }
    EXPECT_EQ(Names(rules->AllDices), Names(recorder->upDicesSides));
    EXPECT_EQ(Names(rules->AllDicesLeft), Names(recorder->upDicesSides));
    EXPECT_EQ(Flags(*rules), (std::vector<bool>{true, true, true}));
}

TEST_F(ClassicTest, AllSidesCycleThroughEveryDealtRecordIncludingTakenOnes) {
    IdentityShuffle identity;
    BuildTower(Level(1));  // three blocks
    PaintDistinct();
    auto* rules = Install<GameplayDice_Classic>(Dice(1, Level(1)));
    // The bottom floor's first edge block is the first safe candidate when nothing is shuffled.
    ASSERT_EQ(Names(rules->AllDices), Strings{"C1/S1"});
    // C2/S2 in the centre and C3/S3 at the edge remain. Pulling the centre would leave a lone edge
    // block, so only C3/S3 is safe for the next throw.
    Take(0, 0);  // the last die: the next throw follows at once
    // Three dealt records fill six sides by going round twice. They come from the deal and not
    // from the standing blocks, so C1/S1 is still among them.
    EXPECT_EQ(Names(recorder->allDicesSides),
              (Strings{"C1/S1", "C2/S2", "C3/S3", "C1/S1", "C2/S2", "C3/S3"}))
        << "six sides for one die, the taken block's record among them";
    EXPECT_EQ(Names(recorder->upDicesSides), Strings{"C3/S3"})
        << "the face that counts comes from the tower as it is now";
}

TEST_F(ClassicTest, MatchingNeedsColourAndShapeOfAnAvailableDie) {
    BuildTower(Level(2, {A::OneCenter, A::FullFloor}));
    Paint(0, 0, C::Color_2, S::Shape_3);  // the only safe block below...
    Paint(1, 0, C::Color_2, S::Shape_3);
    // This block and the next each share just one half of the die's C2/S3, so a check of colour
    // alone or shape alone would let one of them through.
    Paint(1, 1, C::Color_2, S::Shape_1);
    Paint(1, 2, C::Color_4, S::Shape_3);
    IdentityShuffle identity;  // faces: floor 0's block, floor 1's two edge blocks
    auto* rules = Install<GameplayDice_Classic>(Dice(1, Level(2, {A::OneCenter, A::FullFloor})));
    ASSERT_EQ(Names(rules->AllDices), Strings{"C2/S3"});

    struct Case {
        int f, j;
        bool allowed;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, true, "the face's own block"},
        {1, 0, true, "another block with the same colour and shape"},
        {1, 1, false, "colour only"},
        {1, 2, false, "shape only"},
    };
    // Drops the lines of the first throw, so the empty log below speaks for the queries alone.
    recorder->Clear();
    for (const Case& c : cases)
        EXPECT_EQ(rules->IsMoveAvailable(BlockAt(c.f, c.j)), c.allowed) << c.why;
    EXPECT_TRUE(recorder->log.empty()) << "a refusal sends nothing";
    EXPECT_EQ(haptics.counts->failures + haptics.counts->lightTaps, 0) << "and plays nothing";
    EXPECT_EQ(BlockAt(1, 1)->transform()->localPosition(), glm::vec3(0, 0, 0))
        << "and does not shake";
}

TEST_F(ClassicTest, ThreeDiceOnOneSafeBlockAndRemovalUsesTheLowestDie) {
    // Floor 0 holds one centre block: the only safe one; floor 1 holds two edge blocks.
    BuildTower(Level(2, {A::OneCenter, A::TwoEdges}));
    // Both edge blocks above are unsafe, since taking one leaves the other alone. With a single
    // candidate, its face is repeated until all three dice have one.
    Paint(0, 0, C::Color_1, S::Shape_1);
    Paint(1, 0, C::Color_1, S::Shape_1);
    Paint(1, 1, C::Color_2, S::Shape_2);
    auto* rules = Install<GameplayDice_Classic>(Dice(3, Level(2, {A::OneCenter, A::TwoEdges})));
    ASSERT_EQ(Names(rules->AllDices), (Strings{"C1/S1", "C1/S1", "C1/S1"}));

    recorder->Clear();
    // Held by pointer, so the second removal does not depend on floor numbers after floor 0 has
    // been emptied.
    game::Block* twin = BlockAt(1, 0);
    Take(0, 0);  // the face's own block
    EXPECT_EQ(recorder->Lines("OnDiceUsed"), Strings{"OnDiceUsed(0)"});
    EXPECT_EQ(Flags(*rules), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(rules->AllDicesLeft.size(), 2u);
    EXPECT_EQ(rules->AllDices.size(), 3u) << "using a die never shortens the throw";
    // Die 0 is used, so the lowest die still available with this face is 1.
    EXPECT_EQ(rules->GetIndexOf(twin), 1);

    // Dice match by colour and shape and not by block, so a block that was never drawn can use die
    // 1.
    Take(twin);  // the same face, another block
    EXPECT_EQ(recorder->Lines("OnDiceUsed"), (Strings{"OnDiceUsed(0)", "OnDiceUsed(1)"}));
    EXPECT_EQ(Flags(*rules), (std::vector<bool>{false, false, true}));
}

TEST_F(ClassicTest, LastDieSendsUsedHideThenTheNewThrowInsideTheRemoval) {
    BuildTower(Level(3));
    PaintDistinct();
    auto* rules = Install<GameplayDice_Classic>(Dice(2, Level(3)));
    // A copy is needed: the last removal replaces the rules' list with the new throw before Take
    // returns.
    game::BlockDataList first = rules->AllDices;
    Take(BlockWith(*first[0]));
    recorder->Clear();
    game::Block* last = BlockWith(*first[1]);
    // The name is read while the block is still on the tower, for the comparison with the log.
    std::string name = last->gameObject()->name();
    Take(last);
    EXPECT_EQ(recorder->log,
              (Strings{"OnBlockRemoved " + name, "OnDiceUsed(1)", "OnHideDices", "OnSetDices(2)"}));
    // The new throw has already set both flags again, although die 0 and die 1 were used up a
    // moment before.
    EXPECT_EQ(Flags(*rules), (std::vector<bool>{true, true}));
    for (const auto& face : recorder->upDicesSides)
        EXPECT_NE(BlockWith(*face), nullptr) << "a fresh face names a block still standing";
}

TEST_F(ClassicTest, ThrowsAgainAtTheWinningCount) {
    // The floor has three blocks, so one removal lands exactly on this count. Classic does not
    // hold back its throw there.
    tuning().WinStateBlocksOnBoard = 2;
    ApplyTuning();
    BuildTower(Level(1));
    PaintDistinct();
    auto* rules = Install<GameplayDice_Classic>(Dice(1, Level(1)));
    recorder->Clear();
    Take(BlockWith(*rules->AllDices[0]));
    ASSERT_EQ(tower->GetCurrentNumberOfBlocks(), 2);
    EXPECT_EQ(recorder->Lines("OnSetDices").size(), 1u);
}

TEST_F(ClassicTest, ManualRerollReplacesUsedAndAvailableDice) {
    BuildTower(Level(3));
    PaintDistinct();
    auto* rules = Install<GameplayDice_Classic>(Dice(3, Level(3)));
    game::BlockDataList before = rules->AllDices;
    // Two of the three dice are used and one is left, so the re-throw has to handle both kinds.
    Take(BlockWith(*before[0]));
    Take(BlockWith(*before[1]));
    ASSERT_EQ(Flags(*rules), (std::vector<bool>{false, false, true}));

    recorder->Clear();
    Bus<Message::OnManualReroll>::Broadcast();
    // A manual throw sends no OnHideDices first, unlike the throw that follows the last die.
    EXPECT_EQ(recorder->log, Strings{"OnSetDices(3)"});
    EXPECT_EQ(Flags(*rules), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(rules->AllDicesLeft.size(), 3u);
}

// The designer's switch: off, Classic marks nothing; on, it clears the marks for each throw and
// marks the faces left once the box hides (the forced update) and after each die used.
TEST_F(ClassicTest, MarksTheDiceLeftOnlyWhenTheDesignerAsks) {
    // Has to be applied before the rules are installed, because the first throw already sends the
    // clearing message.
    tuning().MarkClickableBlocksClassic = true;
    ApplyTuning();
    IdentityShuffle identity;
    BuildTower(Level(3));
    PaintDistinct();
    auto* rules = Install<GameplayDice_Classic>(Dice(2, Level(3)));
    EXPECT_EQ(recorder->log, (Strings{"OnClickableBlocksUpdated(none)", "OnSetDices(2)"}));
    // Names are kept apart from the rules' list, which gets shorter when the first die is used.
    const Strings faces = Names(rules->AllDicesLeft);
    recorder->Clear();
    Bus<Message::OnClickableBlocksForceUpdate>::Broadcast();
    EXPECT_EQ(recorder->log,
              Strings{"OnClickableBlocksUpdated[" + faces[0] + " " + faces[1] + "]"});
    recorder->Clear();
    game::Block* first = BlockWith(*rules->AllDicesLeft[0]);
    ASSERT_NE(first, nullptr);
    Take(first);
    // One entry is left: the used face drops out and the other stays.
    EXPECT_EQ(recorder->Lines("OnClickableBlocksUpdated"),
              Strings{"OnClickableBlocksUpdated[" + faces[1] + "]"});
}

TEST_F(ClassicTest, ForcedMarkingChangesNothing) {
    BuildTower(Level(3));
    PaintDistinct();
    auto* rules = Install<GameplayDice_Classic>(Dice(3, Level(3)));
    Strings before = Names(rules->AllDicesLeft);
    // With the marking switch not turned on here, a forced update must neither send a list nor
    // touch the dice.
    recorder->Clear();
    Bus<Message::OnClickableBlocksForceUpdate>::Broadcast();
    EXPECT_TRUE(recorder->log.empty());
    EXPECT_EQ(Names(rules->AllDicesLeft), before);
}

TEST_F(ClassicTest, NoSafeBlockTakesFacesFromAnyBlock) {
    // Each floor has only two edge blocks, and taking either leaves the other alone, so no block
    // is safe. The throw then draws from all four in build order and shows the first three.
    BuildTower(Level(2, {A::TwoEdges, A::TwoEdges}));
    PaintDistinct();
    IdentityShuffle identity;
    auto* rules = Install<GameplayDice_Classic>(Dice(3, Level(2, {A::TwoEdges, A::TwoEdges})));
    EXPECT_EQ(recorder->setDices, 1);
    EXPECT_EQ(Names(rules->AllDices), (Strings{"C1/S1", "C2/S2", "C3/S3"}));
}

TEST_F(ClassicTest, EmptyTowerGetsNoThrow) {
    BuildTower(Level(1, {A::OneCenter}));
    PaintDistinct();
    auto* rules = Install<GameplayDice_Classic>(Dice(2, Level(1, {A::OneCenter})));
    // Two dice share the only block. Taking it uses die 0 and leaves die 1, so no automatic throw
    // comes and the manual one is the first to meet the empty tower.
    ASSERT_EQ(Names(rules->AllDices), (Strings{"C1/S1", "C1/S1"}));
    game::Block* only = BlockAt(0, 0);
    Take(only);  // die 0
    recorder->Clear();
    Bus<Message::OnManualReroll>::Broadcast();
    EXPECT_TRUE(recorder->log.empty()) << "the dice stay hidden";
    // The old throw is dropped as well: die 1 was still available and must not outlive the failed
    // re-throw.
    EXPECT_TRUE(rules->AllDices.empty());
    EXPECT_TRUE(rules->AllDicesLeft.empty());
    EXPECT_TRUE(rules->DicesLeft.empty());
    // With no die left to match, even the face that was just accepted is refused.
    EXPECT_FALSE(rules->IsMoveAvailable(only));
}

}  // namespace
