/*
 * Links the scene to the level's Match: bus messages and calls from the selection flow go in, and
 * the results go out as broadcasts and as the mirrored dice lists. A new tower drops the old
 * match, and the level that follows builds the next from that tower, so OnTowerReady has to come
 * before OnLevelReady. Pulls and bought re-throws run in two steps: the match decides first and
 * the outcome waits in a pending member, then a later message plays it. The scene's tower is
 * copied into the match before a move is judged, because the match keeps a board of its own.
 */
#include "game/rules/gameplay_dice.h"

#include <algorithm>

#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"

namespace game {

const BlockData* RecordOf(const Block* block) {
    return block ? block->blockData.get() : nullptr;
}

Piece PieceOf(const BlockData& r) {
    return {r.BlockColor, r.BlockShape, r.BlockOrientation, r.BlockPosition};
}

void GameplayDice::OnEnable() {
    subscriptions_.Add<Message::OnTowerReady>(this, &GameplayDice::OnTowerReady);
    subscriptions_.Add<Message::OnBlockRemoved>(this, &GameplayDice::OnBlockRemoved);
    subscriptions_.Add<Message::OnClickableBlocksForceUpdate>(
        this, &GameplayDice::OnClickableBlocksForceUpdate);
    subscriptions_.Add<Message::OnLevelReady>(this, &GameplayDice::OnLevelReady);
    subscriptions_.Add<Message::OnManualReroll>(this, &GameplayDice::ManualReroll);
    // PlayPull's own OnRerollVisible broadcast comes back through this subscription, which is how
    // the match learns that a re-throw is on offer.
    subscriptions_.Add<Message::OnRerollVisible>(this, &GameplayDice::OnRerollVisible);
}

void GameplayDice::OnRerollVisible(bool visible) {
    // The button shown is a re-throw on offer, whoever showed it (the tutorial too).
    if (visible && match_) match_->OfferReThrow();
}

void GameplayDice::OnDisable() {
    subscriptions_.Clear();
}

MatchSettings GameplayDice::Settings() const {
    const GameplayConfiguration& config = GameplayConfiguration::instance();
    return {config.WinStateBlocksOnBoard, config.BlockRemovedCoins, config.RerollCoinsCost};
}

void GameplayDice::OnTowerReady(engine::Ref<Tower> _tower) {
    currentTower = _tower;
    // With no match, moves return an empty result and DiceAllow says no until OnLevelReady builds
    // the next one. Results still pending belong to the old tower and go with it.
    match_.reset();
    pendingPull_.reset();
    pendingReThrow_ = false;
}

void GameplayDice::OnLevelReady(LevelSOPtr _levelSO) {
    currentLevelSO = std::move(_levelSO);
    Tower* tower = currentTower.get();
    if (!tower || !currentLevelSO) return;
    row_ = FindRuleSet(currentLevelSO->DiceGameplayType);
    match_.emplace(tower->Snapshot(), tower->DealtIds(), *currentLevelSO, Settings());
    // The match has to throw before PlayThrow, which only copies the dice the match already holds.
    match_->FirstThrow();
    PlayThrow();
    combo = 0;
}

void GameplayDice::Sync() const {
    if (match_ && currentTower) match_->SyncBoard(currentTower->Snapshot());
}

const Match* GameplayDice::match() const {
    Sync();
    // Points into the optional, so the pointer must not be kept across OnTowerReady or
    // OnLevelReady, which destroy or rebuild the match.
    return match_ ? &*match_ : nullptr;
}

bool GameplayDice::IsMoveAvailable(Block* _block) {
    return DiceAllow(_block);
}

bool GameplayDice::DiceAllow(const Block* _block) const {
    const BlockData* record = RecordOf(_block);
    return record && match_ && row_ && row_->allows(match_->dice(), PieceOf(*record));
}

bool GameplayDice::AllowsSafely(const Block* block) const {
    return DiceAllow(block) && currentTower && currentTower->IsSafeToRemove(block);
}

MoveResult GameplayDice::TakeFromScene(Block* block) {
    if (!match_ || !block || block->id < 0) return {};
    Sync();
    MoveResult r = match_->Take(block->id);
    // Only an accepted pull waits for OnBlockRemoved; a refused one leaves nothing to play.
    if (r.kind == MoveKind::Pull) pendingPull_ = r;
    return r;
}

MoveResult GameplayDice::CollectChest() {
    if (!match_) return {};
    Sync();
    return match_->CollectChest();
}

MoveResult GameplayDice::BuyReThrow(int coins) {
    if (!match_) return {};
    Sync();
    MoveResult r = match_->BuyReThrow(coins);
    // Tells ManualReroll that the match has already made this throw. Without it the dice would be
    // thrown a second time after the purchase.
    pendingReThrow_ = r.kind == MoveKind::ReThrow;
    return r;
}

void GameplayDice::OnBlockRemoved(engine::Ref<Block> _block, glm::vec3) {
    Block* block = _block.get();
    if (!match_ || !block) return;
    if (pendingPull_ && pendingPull_->block == block->id) {
        // Moved out and cleared before playing, since PlayPull broadcasts and a receiver may start
        // something that reads or sets the pending pull.
        MoveResult r = std::move(*pendingPull_);
        pendingPull_.reset();
        PlayPull(r);
        return;
    }
    // Taken by someone else than the selection flow: judged on the tower as it stood.
    Board board = currentTower ? currentTower->Snapshot() : Board();
    // The block is already out of the tower model, so it is put back into the snapshot on its
    // floor; otherwise the match would be asked to take a block its board lacks.
    const Floor* floor = block->currentFloor.get();
    if (floor && block->blockData) board.Add(floor->floorIndex, block->id, PieceOf(*block->blockData));
    match_->SyncBoard(board);
    MoveResult r = match_->Take(block->id);
    if (r.kind == MoveKind::Pull) PlayPull(r);
}

void GameplayDice::UseDie(int k) {
    if (k < 0 || k >= static_cast<int>(DicesLeft.size()) || !DicesLeft[k]) return;
    // AllDicesLeft has no gaps for used dice, so die k's place in it is the number of unused dice
    // before k. With flags {false, true, true} and k = 2 the count is 1, and entry 1 is the face
    // of die 2.
    const auto left = std::count(DicesLeft.begin(), DicesLeft.begin() + k, true);
    DicesLeft[k] = false;
    Bus<Message::OnDiceUsed>::Broadcast(k);
    // Erased after the broadcast, so a receiver of OnDiceUsed(k) sees the flag cleared but the
    // face still in the list.
    if (left < static_cast<long>(AllDicesLeft.size())) AllDicesLeft.erase(AllDicesLeft.begin() + left);
}

void GameplayDice::PlayPull(const MoveResult& r) {
    for (int k : r.diceUsed) UseDie(k);
    // Sent once the used dice are gone, so that the marking reflects only the faces still left.
    MarkClickableBlocks(false);
    const bool winningCount = r.blocksLeft <= match_->settings().winCount;
    const bool decided = IsDecided(r.outcome);
    // The re-throw is offered from the first die of a throw used, while the level is played.
    if (row_->reThrowForSale && AllDices.size() - AllDicesLeft.size() == 1 && !winningCount && !decided)
        Bus<Message::OnRerollVisible>::Broadcast(true);
    if (r.outcome == MatchState::LostByNoMove)
        GameManager::instance().OnLevelLose(false, LevelLoss::NoMoveLeft);
    if (r.hidDice) Bus<Message::OnHideDices>::Broadcast();
    // Has to come after the re-throw check above: MirrorThrow refills AllDicesLeft. With 3 dice
    // and 2 left the difference is 1, but after a new throw it would read 0.
    if (r.newThrow) PlayThrow();
    // The opposite of the condition that shows the button, so one pull never sends both true and
    // false.
    if (row_->reThrowForSale && (winningCount || decided))
        Bus<Message::OnRerollVisible>::Broadcast(false);
    if (row_->combo) {
        combo = r.combo;
        Bus<Message::OnCombo>::Broadcast(combo);
    }
}

// Unlike ManualReroll, this leaves the combo as it stands.
void GameplayDice::Reroll() {
    if (!match_) return;
    Sync();
    match_->NewThrow();
    PlayThrow();
}

void GameplayDice::ManualReroll() {
    if (!match_) return;
    // No purchase came first, so the match still has to make the throw itself.
    if (!pendingReThrow_) {
        Sync();
        match_->ReThrow();
    }
    pendingReThrow_ = false;
    combo = 0;
    PlayThrow();
}

void GameplayDice::MirrorThrow(BlockDataList* sides) {
    const ThrownDice& t = match_->dice();
    auto record = [this](const Die& die) {
        // A die thrown from a block reuses the tower's record for that id. When the id is negative
        // or the tower has no record for it, a new one is made from colour and shape alone.
        BlockDataPtr kept = die.from >= 0 && currentTower ? currentTower->RecordById(die.from) : nullptr;
        return kept ? kept : std::make_shared<BlockData>(die.color, die.shape);
    };
    AllDices.clear();
    for (const Die& die : t.dice) AllDices.push_back(record(die));
    // The two lists share the records but not their entries, so erasing a used face here leaves
    // AllDices whole.
    AllDicesLeft = AllDices;
    DicesLeft.assign(AllDices.size(), true);
    if (sides) {
        sides->clear();
        for (const Die& side : t.sides) sides->push_back(record(side));
    }
    // Hands the match's dealt order back to the tower, whose DealtIds seed the match in
    // OnLevelReady.
    if (currentTower) currentTower->SetDealtOrder(match_->dealt());
}

void GameplayDice::PlayThrow() {
    BlockDataList sides;
    MirrorThrow(&sides);
    const int n = row_ ? row_->diceCount(*currentLevelSO) : 0;
    // A tower without blocks gets no throw: the dice stay hidden.
    if (AllDices.empty() && n > 0) return;
    MarkClickableBlocks(true);
    Bus<Message::OnSetDices>::Broadcast(n, std::move(sides), AllDices);
}

void GameplayDice::OnClickableBlocksForceUpdate() {
    MarkClickableBlocks(false);
}

void GameplayDice::MarkClickableBlocks(bool clear) {
    if (!row_) return;
    const GameplayConfiguration& config = GameplayConfiguration::instance();
    if (row_->marking == Marking::ByClassicSetting && !config.MarkClickableBlocksClassic) return;
    if (row_->marking == Marking::BySetting && !config.MarkClickableBlocks) return;
    // A null list means that nothing is to be marked. A setting that turned marking off has
    // already returned above, so then not even this is sent.
    if (clear) return SendClickableBlocks(nullptr);
    auto list = std::make_shared<BlockDataList>();
    // Pairs include a die with itself, so 2 dice left give 4 entries and 3 give 9.
    if (row_->faces == FaceKinds::ColourOrShape) {
        // Every ordered pair of dice left: the colour of one, the shape of the other.
        for (const BlockDataPtr& a : AllDicesLeft)
            for (const BlockDataPtr& b : AllDicesLeft)
                list->push_back(std::make_shared<BlockData>(a->BlockColor, b->BlockShape));
    } else {
        *list = AllDicesLeft;  // a copy: a receiver that kept it must not see later throws
    }
    SendClickableBlocks(std::move(list));
}

void GameplayDice::SendClickableBlocks(std::shared_ptr<const BlockDataList> list) {
    Bus<Message::OnClickableBlocksUpdated>::Broadcast(std::move(list));
}

int GameplayDice::GetIndexOf(const Block* _block) const {
    const BlockData* record = RecordOf(_block);
    if (!record) return -1;
    // Used dice are skipped but keep their index: if dice 0 and 1 both match and die 0 is used,
    // the answer is 1.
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

}  // namespace game
