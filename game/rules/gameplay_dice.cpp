/*
 * Keeps the books of a dice throw for the rule variants; here a move is always allowed, and
 * rerolling and marking do nothing. SetThrow fills the three lists together, GetIndexOf turns a
 * block into a die number, and UseDie spends that die. DiceAllow searches the shortened list while
 * GetIndexOf searches the full list with its flags, so the two have to stay in step. The other
 * helpers draw faces from the tower and broadcast the results.
 */
#include "game/rules/gameplay_dice.h"

#include "game/core/collections_extensions.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/messenger.h"
#include "game/level/block.h"
#include "game/level/tower.h"

namespace game {

const BlockData* RecordOf(const Block* block) {
    return block ? block->blockData.get() : nullptr;
}

void GameplayDice::OnEnable() {
    subscriptions_.Add(Message::OnTowerReady, this, &GameplayDice::OnTowerReady);
    subscriptions_.Add(Message::OnBlockRemoved, this, &GameplayDice::OnBlockRemoved);
    subscriptions_.Add(Message::OnClickableBlocksForceUpdate, this, &GameplayDice::OnClickableBlocksForceUpdate);
}

void GameplayDice::OnDisable() {
    subscriptions_.Clear();
}

bool GameplayDice::IsMoveAvailable(Block*) {
    return true;
}

void GameplayDice::OnBlockRemoved(engine::Ref<Block>, glm::vec3) {}

void GameplayDice::Reroll() {}

void GameplayDice::MarkClickableBlocks(bool) {}

bool GameplayDice::DiceAllow(const Block* _block) const {
    const BlockData* record = RecordOf(_block);
    return record && std::ranges::any_of(AllDicesLeft, [record](const BlockDataPtr& face) {
               return face->Matches(*record);
           });
}

void GameplayDice::OnTowerReady(engine::Ref<Tower> _tower) {
    currentTower = _tower;
}

void GameplayDice::OnClickableBlocksForceUpdate() {
    // Calls the variant's override, so the variant decides what is sent.
    MarkClickableBlocks(false);
}

int GameplayDice::GetIndexOf(const Block* _block) const {
    const BlockData* record = RecordOf(_block);
    if (!record) return -1;
    // The result is a die number in the whole throw, not a place in AllDicesLeft: once dice 0 and
    // 1 are used, die 2 is still 2 here, but its face is at place 0 there.
    for (size_t i = 0; i < AllDices.size() && i < DicesLeft.size(); ++i)
        if (DicesLeft[i] && AllDices[i]->Matches(*record)) return static_cast<int>(i);
    return -1;
}

int GameplayDice::GetIndexOf(const Block* _block, bool checkOnlyColor, bool checkOnlyShape) const {
    const BlockData* record = RecordOf(_block);
    if (!record || (!checkOnlyColor && !checkOnlyShape)) return -1;
    for (size_t i = 0; i < AllDices.size() && i < DicesLeft.size(); ++i) {
        if (!DicesLeft[i]) continue;
        bool same = checkOnlyColor ? AllDices[i]->BlockColor == record->BlockColor
                                   : AllDices[i]->BlockShape == record->BlockShape;
        if (same) return static_cast<int>(i);
    }
    return -1;
}

BlockDataList GameplayDice::SafeUpFaces(int n) const {
    if (!currentTower || n <= 0) return {};
    BlockDataList faces = currentTower->GetPossibleUpBlockData_Double(n);
    // Every floor may hold two edge blocks and nothing else: then no block is safe to take,
    // and the faces come from any block rather than from nothing.
    if (faces.empty()) faces = currentTower->GetPossibleUpBlockData_Reroll(n);
    return faces;
}

bool GameplayDice::AtWinningCount() const {
    return currentTower && currentTower->GetCurrentNumberOfBlocks() <=
                               GameplayConfiguration::instance().WinStateBlocksOnBoard;
}

void GameplayDice::SetThrow(const BlockDataList& upDicesSides) {
    AllDices = upDicesSides;
    AllDicesLeft = upDicesSides;
    DicesLeft.assign(upDicesSides.size(), true);
}

void GameplayDice::UseDie(int k, size_t left) {
    // The two positions are checked separately: a k of -1 clears no flag, yet it is still
    // broadcast and the face at `left` still goes. The broadcast precedes the erase, so a receiver
    // reading AllDicesLeft finds the used face still in it.
    if (k >= 0 && k < static_cast<int>(DicesLeft.size())) DicesLeft[k] = false;
    Messenger<int>::Broadcast(Message::OnDiceUsed, k);
    if (left < AllDicesLeft.size()) AllDicesLeft.erase(AllDicesLeft.begin() + left);
}

const BlockDataList& GameplayDice::ShuffleDealt() {
    static const BlockDataList kNone;
    if (!currentTower) return kNone;
    // The caller gets a reference to the tower's own list, so the next shuffle reorders what it
    // sees.
    CollectionsExtensions::Shuffle(currentTower->initialBlocksData);
    return currentTower->initialBlocksData;
}

BlockDataList GameplayDice::Cycle(const BlockDataList& dealt, int count) {
    BlockDataList sides;
    if (dealt.empty()) return sides;
    // Three dealt records and a count of 7 give records 0, 1, 2, 0, 1, 2, 0. The return above
    // keeps the modulo from dividing by zero.
    for (int i = 0; i < count; ++i) sides.push_back(dealt[i % dealt.size()]);
    return sides;
}

void GameplayDice::SendClickableBlocks(std::shared_ptr<const BlockDataList> list) {
    Messenger<std::shared_ptr<const BlockDataList>>::Broadcast(Message::OnClickableBlocksUpdated,
                                                               std::move(list));
}

void GameplayDice::MarkDiceLeft(bool clear) const {
    // Null means that nothing is marked; with no dice left and `clear` false, an empty list is
    // sent instead.
    SendClickableBlocks(clear ? nullptr : std::make_shared<const BlockDataList>(AllDicesLeft));
}

void GameplayDice::SendSetDices(int diceCount, BlockDataList allDicesSides,
                                BlockDataList upDicesSides) {
    Messenger<int, BlockDataList, BlockDataList>::Broadcast(
        Message::OnSetDices, diceCount, std::move(allDicesSides), std::move(upDicesSides));
}

}  // namespace game
