/*
 * Splits a block's look over two kinds of dice, one giving the colour and one the shape, with
 * NoShape or NoColor in the unused half. Reroll lists the colour dice first and the shape dice
 * after them. OnBlockRemoved spends one of each where they match, then tests whether a last pair
 * still names a block in the tower, or throws again when at most one die is left. OnLevelReady
 * makes the first throw and needs the tower to be set by then.
 */
#include "game/rules/gameplay_dice_double_coding.h"

#include <algorithm>

#include "game/core/game_manager.h"
#include "game/core/messenger.h"
#include "game/level/block.h"
#include "game/level/tower.h"

namespace game {

namespace {

bool HasColor(const BlockDataList& faces, BlockColor color) {
    return std::ranges::any_of(faces,
                               [color](const BlockDataPtr& f) { return f->BlockColor == color; });
}

bool HasShape(const BlockDataList& faces, BlockShape shape) {
    return std::ranges::any_of(faces,
                               [shape](const BlockDataPtr& f) { return f->BlockShape == shape; });
}

}  // namespace

void GameplayDice_DoubleCoding::OnEnable() {
    GameplayDice::OnEnable();
    subscriptions_.Add(Message::OnLevelReady, this, &GameplayDice_DoubleCoding::OnLevelReady);
    // Reroll is virtual, so the pointer to the base member still runs the override below.
    subscriptions_.Add(Message::OnManualReroll, this, &GameplayDice::Reroll);
}

void GameplayDice_DoubleCoding::OnDisable() {
    GameplayDice::OnDisable();
}

void GameplayDice_DoubleCoding::OnLevelReady(LevelSOPtr _levelSO) {
    currentLevelSO = std::move(_levelSO);
    Reroll();
}

bool GameplayDice_DoubleCoding::IsMoveAvailable(Block* _block) {
    return DiceAllow(_block);
}

bool GameplayDice_DoubleCoding::DiceAllow(const Block* _block) const {
    const BlockData* record = RecordOf(_block);
    // The halves need not come from the same candidate: the colour of one and the shape of another
    // also allow a block.
    return record && HasColor(AllDicesLeft, record->BlockColor) &&
           HasShape(AllDicesLeft, record->BlockShape);
}

void GameplayDice_DoubleCoding::OnBlockRemoved(engine::Ref<Block> _block, glm::vec3) {
    if (const BlockData* record = RecordOf(_block.get())) {
        auto colour = std::ranges::find_if(AllDicesLeft, [record](const BlockDataPtr& f) {
            return f->BlockColor == record->BlockColor;
        });
        if (colour != AllDicesLeft.end())
            UseDie(GetIndexOf(_block.get(), true, false), colour - AllDicesLeft.begin());
        // Searched after the colour die is spent, because the erase has shifted the faces. With
        // two colour and two shape dice, a block matching just the second of each spends die 1 at
        // place 1, then die 3 at place 2.
        auto shape = std::ranges::find_if(AllDicesLeft, [record](const BlockDataPtr& f) {
            return f->BlockShape == record->BlockShape;
        });
        if (shape != AllDicesLeft.end())
            UseDie(GetIndexOf(_block.get(), false, true), shape - AllDicesLeft.begin());
    }
    MarkClickableBlocks(false);
    // At the winning count no further move is needed: two dice naming no block are no loss.
    if (AllDicesLeft.size() == 2 && !AtWinningCount()) CheckForPossibleMove();
    if (AllDicesLeft.size() <= 1) {
        // A die left over (unequal colour and shape counts) goes with its throw.
        Messenger<>::Broadcast(Message::OnHideDices);
        Reroll();
    }
}

void GameplayDice_DoubleCoding::CheckForPossibleMove() {
    if (AllDicesLeft.size() != 2 || !currentTower) return;
    const BlockData& first = *AllDicesLeft[0];
    const BlockData& second = *AllDicesLeft[1];
    // A first die without a colour is the shape die, so the second supplies the colour; otherwise
    // the roles are swapped.
    BlockData wanted = first.BlockColor == BlockColor::NoColor
                           ? BlockData(second.BlockColor, first.BlockShape)
                           : BlockData(first.BlockColor, second.BlockShape);
    // Existence is enough: whether the block can be taken safely is the player's problem.
    if (!currentTower->FindBlockByBlockData(wanted))
        GameManager::instance().OnLevelLose(false, LevelLoss::NoMoveLeft);
}

void GameplayDice_DoubleCoding::Reroll() {
    if (!currentTower || !currentLevelSO) return;
    const int nc = currentLevelSO->NumberOfDicesColors;
    const int ns = currentLevelSO->NumberOfDicesShapes;
    const BlockDataList& dealt = ShuffleDealt();
    BlockDataList allDicesSides;
    if (!dealt.empty()) {
        // Six sides per die: 2 colour dice and 1 shape die give 12 colour sides followed by 6
        // shape sides.
        for (int i = 0; i < 6 * nc; ++i)
            allDicesSides.push_back(std::make_shared<BlockData>(dealt[i % dealt.size()]->BlockColor,
                                                                BlockShape::NoShape));
        for (int j = 0; j < 6 * ns; ++j)
            allDicesSides.push_back(std::make_shared<BlockData>(
                BlockColor::NoColor, dealt[j % dealt.size()]->BlockShape));
    }
    // Colour die i and shape die i share candidate i, so each such pair names a real block.
    BlockDataList candidates = SafeUpFaces(std::max(nc, ns));
    // With 2 colour and 3 shape dice, 3 candidates are requested: 0 and 1 give a colour and a
    // shape each, 2 gives a shape alone. The indexing below relies on a non-empty result holding
    // that many entries.
    BlockDataList upDicesSides;
    if (!candidates.empty()) {
        for (int i = 0; i < nc; ++i)
            upDicesSides.push_back(
                std::make_shared<BlockData>(candidates[i]->BlockColor, BlockShape::NoShape));
        for (int j = 0; j < ns; ++j)
            upDicesSides.push_back(
                std::make_shared<BlockData>(BlockColor::NoColor, candidates[j]->BlockShape));
    }
    // Has to precede MarkClickableBlocks, which builds its pairs from AllDicesLeft.
    SetThrow(upDicesSides);
    // A tower without blocks gets no throw: the dice stay hidden.
    if (candidates.empty() && nc + ns > 0) return;
    MarkClickableBlocks(true);
    SendSetDices(nc + ns, std::move(allDicesSides), std::move(upDicesSides));
}

void GameplayDice_DoubleCoding::MarkClickableBlocks(bool clear) {
    if (clear) {
        SendClickableBlocks(nullptr);
        return;
    }
    // Each die is paired with each die, itself included. One colour die and one shape die give
    // four records, of which one has both a real colour and a real shape; the other three keep
    // NoColor, NoShape or both.
    auto pairs = std::make_shared<BlockDataList>();
    for (const BlockDataPtr& a : AllDicesLeft)
        for (const BlockDataPtr& b : AllDicesLeft)
            pairs->push_back(std::make_shared<BlockData>(a->BlockColor, b->BlockShape));
    SendClickableBlocks(std::move(pairs));
}

}  // namespace game
