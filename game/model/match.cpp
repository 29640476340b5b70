/*
 * Runs one level from deal to decision on a Board, with the rule set deciding what the dice show,
 * allow and trigger. Deal builds the board, shuffles records onto it and makes the first throw;
 * after that each move checks state_, changes the board or the throw, and reports the result. Once
 * state_ leaves Playing, Take, CollectChest and BuyReThrow refuse. Without a rule set no dice are
 * dealt and no block is allowed.
 */
#include "game/model/match.h"

#include <array>

#include "game/core/block_data.h"
#include "game/core/collections_extensions.h"

namespace game {

// Ids count up over filled slots only, bottom floor first, so they run from 0 without gaps and
// Deal can use them as indices into the records. Floors beyond the arrangement list stay empty.
Board Match::BuildBoard(const LevelSO& level) {
    Board board(level.towerHeight, level.blocksInFloor);
    BlockId id = 0;
    const int slots = std::min(level.blocksInFloor, Board::kMaxSlots);
    for (int f = 0; f < level.towerHeight && f < static_cast<int>(level.blockArrangement.size()); ++f) {
        const std::array<bool, 3> mask = FilledSlots(level.blockArrangement[f]);
        for (int i = 0; i < slots; ++i) {
            if (!mask[i]) continue;
            Piece p;
            // Neighbouring floors lie crosswise: floor 0 is _X, floor 1 is _Z, floor 2 is _X
            // again. Board::CanFall compares these orientations.
            p.orientation = (f & 1) ? BlockOrientation::_Z : BlockOrientation::_X;
            p.position = static_cast<BlockPosition>(i);
            board.Add(f, id++, p);
        }
    }
    return board;
}

std::vector<std::pair<BlockColor, BlockShape>> Match::DealRecords(const LevelSO& level, int blocks) {
    std::vector<int> shapes, colours;
    for (int k = 0; k < blocks; ++k) {
        // Cycling spreads the values evenly before the shuffle: 7 blocks in 3 shapes give 0, 1, 2,
        // 0, 1, 2, 0. The max keeps a count of zero from dividing by zero.
        shapes.push_back(k % std::max(1, level.numberOfShapes));
        colours.push_back(k % std::max(1, level.numberOfColors));
    }
    // Shapes are shuffled before colours; swapping the two calls would change the deal a given
    // seed produces.
    CollectionsExtensions::Shuffle(shapes);
    CollectionsExtensions::Shuffle(colours);
    std::vector<std::pair<BlockColor, BlockShape>> records;
    for (int k = 0; k < blocks; ++k)
        records.emplace_back(static_cast<BlockColor>(colours[k]), static_cast<BlockShape>(shapes[k]));
    return records;
}

Match Match::Deal(const LevelSO& level, const MatchSettings& settings) {
    const Board built = BuildBoard(level);
    const auto records = DealRecords(level, built.BlockCount());
    // Board has no way to edit a listed piece, so the coloured blocks go into a second board under
    // the same floors and ids.
    Board board(built.floorCount(), built.slotsPerFloor());
    std::vector<BlockId> dealt;
    for (int f = 0; f < built.floorCount(); ++f)
        for (BlockId id : built.FloorBlocks(f)) {
            Piece p = built.piece(id);
            p.color = records[id].first;
            p.shape = records[id].second;
            board.Add(f, id, p);
            dealt.push_back(id);
        }
    Match match(std::move(board), std::move(dealt), level, settings);
    match.FirstThrow();
    return match;
}

Match::Match(Board board, std::vector<BlockId> dealt, const LevelSO& level,
             const MatchSettings& settings)
    : board_(std::move(board)),
      dealt_(std::move(dealt)),
      level_(level),
      settings_(settings),
      rules_(FindRuleSet(level.DiceGameplayType)),
      unlockFloor_(level.TreasureUnlockFloor) {}

void Match::FirstThrow() {
    combo_ = 0;
    Throw();
}

void Match::Throw() {
    // Any earlier offer ends here, so a re-throw cannot be bought twice without a new offer.
    reThrowOffered_ = false;
    if (!rules_) return;
    ThrowContext context{board_, dealt_, level_};
    dice_ = rules_->deal(context);
}

bool Match::Allows(BlockId id) const {
    return rules_ && board_.Standing(id) && rules_->allows(dice_, board_.piece(id));
}

bool Match::AllowsSafely(BlockId id) const {
    return Allows(id) && board_.IsSafe(id);
}

std::vector<BlockId> Match::AllowedBlocks() const {
    std::vector<BlockId> allowed;
    for (BlockId id : board_.Blocks())
        if (Allows(id)) allowed.push_back(id);
    return allowed;
}

MoveResult Match::Take(BlockId id) {
    MoveResult r;
    // Filled in before the check so that a refused move still reports where the match stands.
    r.blocksLeft = board_.BlockCount();
    r.chestFloor = board_.Height();
    r.chestUnlocked = ChestUnlocked();
    r.outcome = state_;
    if (Decided() || !Allows(id)) return r;
    r.kind = MoveKind::Pull;
    r.block = id;
    const Piece piece = board_.piece(id);
    board_.Remove(id);
    r.diceUsed = rules_->use(dice_, piece);
    // Must come before the possible Throw below, which withdraws the offer again when the pull
    // brings a new throw.
    if (rules_->reThrowForSale && dice_.Used() >= 1) reThrowOffered_ = true;
    // The next throw is judged on the tower the player will pull from: the one every drop of
    // this pull has settled (a safe face judged before the drops may name a block that the
    // drops make unsafe).
    r.drops = board_.Settle();
    const AfterPull next = rules_->after(dice_, board_, AtWinningCount());
    r.hidDice = next.hideDice;
    // Set before the fall check, which runs only while Playing, so a loss by no move takes
    // precedence over a fall or a win by count.
    if (next.noMoveLeft) state_ = MatchState::LostByNoMove;
    if (next.reThrow) {
        Throw();
        r.newThrow = true;
    }
    if (rules_->combo) r.combo = ++combo_;
    if (state_ == MatchState::Playing) {
        if (board_.UnsupportedFloor() >= 0)
            state_ = MatchState::LostByFall;
        else if (board_.BlockCount() == settings_.winCount)
            state_ = MatchState::WonByCount;
    }
    // The fall is found only after the throw has been made, so its random draws are spent even
    // though it is not shown.
    r.throwHeldBack = r.newThrow && state_ == MatchState::LostByFall;
    r.coinsPaid = settings_.blockCoins;  // every pull, the losing one too
    r.outcome = state_;
    r.blocksLeft = board_.BlockCount();
    r.chestFloor = board_.Height();
    r.chestUnlocked = ChestUnlocked();
    return r;
}

// Unlocking compares height with the level's floor: with an unlock floor of 4, a tower of height 4
// opens the chest and one of height 5 does not. No coins are paid here.
MoveResult Match::CollectChest() {
    MoveResult r;
    r.outcome = state_;
    r.blocksLeft = board_.BlockCount();
    r.chestFloor = board_.Height();
    r.chestUnlocked = ChestUnlocked();
    if (Decided() || !ChestUnlocked()) return r;
    state_ = MatchState::WonByChest;
    r.kind = MoveKind::Chest;
    r.outcome = state_;
    return r;
}

bool Match::ReThrowForSale() const {
    return reThrowOffered_ && !Decided() && !AtWinningCount();
}

// The purse itself is not touched; the caller adds coinsPaid. At a price of 10, 9 coins are
// refused with 0 paid, and 10 coins return -10.
MoveResult Match::BuyReThrow(int coins) {
    if (!ReThrowForSale() || coins < settings_.reThrowPrice) {
        MoveResult r;
        r.outcome = state_;
        r.blocksLeft = board_.BlockCount();
        r.chestFloor = board_.Height();
        r.chestUnlocked = ChestUnlocked();
        return r;
    }
    MoveResult r = ReThrow();
    r.coinsPaid = -settings_.reThrowPrice;
    return r;
}

MoveResult Match::ReThrow() {
    // Reset before NewThrow, which copies the combo into the result.
    combo_ = 0;
    return NewThrow();
}

MoveResult Match::NewThrow() {
    MoveResult r;
    Throw();
    r.kind = MoveKind::ReThrow;
    r.newThrow = true;
    r.combo = rules_ && rules_->combo ? combo_ : -1;
    r.outcome = state_;
    r.blocksLeft = board_.BlockCount();
    r.chestFloor = board_.Height();
    r.chestUnlocked = ChestUnlocked();
    return r;
}

// Looks at blocks only: the chest or a re-throw may still be open, which WaysOutNow tells.
bool Match::DeadEnd() const {
    if (Decided()) return false;
    for (BlockId id : board_.Blocks())
        if (AllowsSafely(id)) return false;
    return true;
}

WaysOut Match::WaysOutNow(int coins) const {
    WaysOut out;
    out.reThrow = ReThrowForSale() && coins >= settings_.reThrowPrice;
    out.chest = !Decided() && ChestUnlocked();
    out.restart = !Decided();
    return out;
}

}  // namespace game
