// Reroll rules: faces from any block, the refusal shake, the message order of a removal, the
// re-throw button, the combo, the marking lists, and no throw at the winning count.
#include <gtest/gtest.h>

#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/rules/gameplay_dice_reroll.h"
#include "game/rules/rules_world.h"

namespace {

using game::Bus;
using game::GameplayDice_Reroll;
using game::Message;
using test_support::IdentityShuffle;
using test_support::Names;
using A = game::BlockArrangement;
using C = game::BlockColor;
using S = game::BlockShape;
using Strings = std::vector<std::string>;

class RerollTest : public test_support::RulesWorld {
  protected:
    void Marking(bool on) {
        tuning().MarkClickableBlocks = on;
        ApplyTuning();
    }
    GameplayDice_Reroll* Start(int floors, int dice, std::vector<A> layout = {}) {
        BuildTower(Level(floors, layout));
        PaintDistinct();
        game::LevelSO level = Level(floors, layout);
        level.DiceGameplayType = game::DiceGameplayType::Reroll;
        level.NumberOfDices = dice;
        return Install<GameplayDice_Reroll>(level);
    }
    // Takes a block die k names, a safe one where there is one: a fallen tower ends the level.
    void TakeDie(GameplayDice_Reroll* rules, int k) {
        const game::BlockData& face = *rules->AllDices.at(k);
        for (int f = 0; f < tower->floorCount(); ++f)
            for (game::Block* b : tower->floor(f)->Blocks())
                if (b->blockData->Matches(face) && tower->IsSafeToRemove(b)) return Take(b);
        game::Block* any = BlockWith(face);
        ASSERT_NE(any, nullptr) << "die " << k << " names no block";
        Take(any);
    }
};

TEST_F(RerollTest, FacesMayNameBlocksWhoseRemovalFellsTheTower) {
    IdentityShuffle identity;
    // Without shuffling, the two dice show the first two blocks in build order. The centre block
    // is among them, so these faces are not limited to blocks that can be removed without harm.
    auto* rules = Start(2, 2, {A::TwoLeft});
    // Any block, bottom floor first: floor 0's edge block and its centre block.
    EXPECT_EQ(Names(rules->AllDices), (Strings{"C1/S1", "C2/S2"}));
    EXPECT_TRUE(rules->IsMoveAvailable(BlockAt(0, 1)))
        << "taking the centre block leaves a lone edge block, and it is allowed";
}

TEST_F(RerollTest, RefusedTapChangesNothing) {
    auto* rules = Start(3, 1);
    // With a single die this removal also brings a new throw, so the search below has to compare
    // blocks with the new face, not with the one just used.
    TakeDie(rules, 0);  // combo 1, a new throw
    game::Block* other = nullptr;
    for (int f = 0; f < 3 && !other; ++f)
        for (game::Block* b : tower->floor(f)->Blocks())
            if (!b->blockData->Matches(*rules->AllDices[0])) other = b;
    ASSERT_NE(other, nullptr);
    // A copy, so that the comparison after the refused tap is with the flags as they were before
    // it.
    std::vector<bool> flags = rules->DicesLeft;
    recorder->Clear();

    // The shake and the buzz are the move flow's answer, the same for every rule set.
    EXPECT_FALSE(rules->IsMoveAvailable(other));
    EXPECT_TRUE(recorder->log.empty()) << "no message";
    EXPECT_EQ(rules->DicesLeft, flags);
    EXPECT_EQ(rules->combo, 1);
}

// One die is both the first and the last of its throw, so a single removal runs the whole chain.
// The empty list "[]" marks that no die is left, while "(none)" clears the marks for the new
// throw; the combo is counted last, after the dice are set again.
TEST_F(RerollTest, OneDieRemovalSendsEverythingInOrder) {
    Marking(true);
    auto* rules = Start(3, 1);
    recorder->Clear();
    game::Block* b = BlockWith(*rules->AllDices[0]);
    // The name is read while the block is still in the tower, because the removal may free it.
    std::string name = b->gameObject()->name();
    Take(b);
    EXPECT_EQ(recorder->log,
              (Strings{"OnBlockRemoved " + name, "OnDiceUsed(0)", "OnClickableBlocksUpdated[]",
                       "OnRerollVisible(true)", "OnHideDices",
                       "OnClickableBlocksUpdated(none)", "OnSetDices(1)", "OnCombo(1)"}));
}

TEST_F(RerollTest, RerollButtonIsOfferedAfterTheFirstUsedDieOnly) {
    auto* rules = Start(3, 3);
    for (int k = 0; k < 3; ++k) {
        recorder->Clear();
        TakeDie(rules, k);
        EXPECT_EQ(recorder->Lines("OnRerollVisible(true)").size(), k == 0 ? 1u : 0u) << "die " << k;
    }
}

// The level is decided once gravity has run: no throw, and no re-throw to spend coins on,
// whether the removal used the throw's last die or its first.
TEST_F(RerollTest, NoThrowAndNoReThrowButtonAtTheWinningCountButTheComboStillCounts) {
    tuning().WinStateBlocksOnBoard = 8;
    ApplyTuning();
    for (int dice : {1, 3}) {
        SCOPED_TRACE(std::to_string(dice) + " dice");
        auto* rules = Start(3, dice);  // 9 blocks
        // Drops the opening throw's "OnSetDices", so that finding none afterwards proves that the
        // removal made no throw.
        recorder->Clear();
        TakeDie(rules, 0);
        ASSERT_EQ(tower->GetCurrentNumberOfBlocks(), 8);
        // With one die the throw is used up, so the dice are hidden though no new ones follow.
        // With three dice two are still unused and stay on show.
        EXPECT_EQ(recorder->Lines("OnHideDices").size(), dice == 1 ? 1u : 0u);
        EXPECT_TRUE(recorder->Lines("OnSetDices").empty());
        EXPECT_EQ(recorder->Lines("OnRerollVisible"), Strings{"OnRerollVisible(false)"});
        EXPECT_EQ(recorder->Lines("OnCombo"), Strings{"OnCombo(1)"});
        engine::Destroy(rulesObject);
        engine::Destroy(tower->gameObject());
        runtime->Step();
    }
}

TEST_F(RerollTest, ComboCountsAcrossAutomaticThrowsAndResetsOnlyOnAPaidOne) {
    // One centre block a floor: no pull can bring this tower down, whatever the dice name.
    auto* rules = Start(10, 2, std::vector<A>(10, A::OneCenter));
    for (int i = 0; i < 5; ++i) {
        int k = 0;
        while (!rules->DicesLeft.at(k)) ++k;
        TakeDie(rules, k);
    }
    EXPECT_EQ(recorder->Lines("OnCombo").back(), "OnCombo(5)");
    EXPECT_GE(recorder->setDices, 3) << "two automatic throws happened in between";

    recorder->Clear();
    Bus<Message::OnManualReroll>::Broadcast();
    EXPECT_EQ(rules->combo, 0);
    EXPECT_TRUE(recorder->Lines("OnCombo").empty()) << "the reset is not announced";
    EXPECT_EQ(recorder->Lines("OnSetDices").size(), 1u);
    EXPECT_EQ(rules->DicesLeft, (std::vector<bool>{true, true}));
    TakeDie(rules, 0);
    EXPECT_EQ(recorder->Lines("OnCombo"), Strings{"OnCombo(1)"});
}

TEST_F(RerollTest, MarkingFollowsTheThrowWhenTheTuningAsks) {
    Marking(true);
    auto* rules = Start(3, 3);
    EXPECT_EQ(recorder->log, (Strings{"OnClickableBlocksUpdated(none)", "OnSetDices(3)"}))
        << "cleared while the dice roll";

    recorder->Clear();
    Bus<Message::OnClickableBlocksForceUpdate>::Broadcast();  // the tray has shown them
    ASSERT_NE(recorder->clickable, nullptr);
    EXPECT_EQ(Names(*recorder->clickable), Names(rules->AllDices));

    TakeDie(rules, 1);
    ASSERT_NE(recorder->clickable, nullptr);
    EXPECT_EQ(Names(*recorder->clickable),
              (Strings{Names(rules->AllDices)[0], Names(rules->AllDices)[2]}));
}

TEST_F(RerollTest, MarkingOffNeverMarks) {
    Marking(false);
    auto* rules = Start(3, 1);
    Bus<Message::OnClickableBlocksForceUpdate>::Broadcast();
    TakeDie(rules, 0);
    Bus<Message::OnManualReroll>::Broadcast();
    EXPECT_TRUE(recorder->Lines("OnClickableBlocksUpdated").empty());
}

TEST_F(RerollTest, EmptyTowerGetsNoThrow) {
    Marking(true);
    auto* rules = Start(1, 3, {A::OneCenter});
    TakeDie(rules, 0);
    ASSERT_EQ(tower->GetCurrentNumberOfBlocks(), 0);
    recorder->Clear();
    Bus<Message::OnManualReroll>::Broadcast();
    EXPECT_TRUE(recorder->log.empty()) << "no throw, no marking: the dice stay hidden";
    EXPECT_TRUE(rules->AllDices.empty());
    EXPECT_TRUE(rules->DicesLeft.empty());
}

}  // namespace
