// Match: one level played on the model alone: the board, the dealt blocks, the current throw,
// the combo, the chest and where the level stands. Take, CollectChest and BuyReThrow are the
// moves; each returns its MoveResult. Built for a level (Deal) or from the scene's tower
// (game/level), played to its end, then thrown away. Random draws come from the world's shared
// generator, in the same order the scene's rules make them.
#pragma once

#include <vector>

#include "game/core/level_so.h"
#include "game/model/board.h"
#include "game/model/thrown_dice.h"
#include "game/model/move_result.h"
#include "game/model/rule_set.h"
#include "game/model/ways_out.h"

namespace game {

// Designer values a match needs (GameplayConfiguration).
struct MatchSettings {
    int winCount = 3;    // WinStateBlocksOnBoard
    int blockCoins = 0;  // BlockRemovedCoins, paid for every pull
    int reThrowPrice = 0;  // RerollCoinsCost
};

class Match {
  public:
    Match() = default;
    // A board built and dealt for `level` as the level manager does (two shuffles), then the
    // first throw.
    static Match Deal(const LevelSO& level, const MatchSettings& settings);
    // The records a level's blocks get, in build order: colours and shapes shuffled apart.
    static std::vector<std::pair<BlockColor, BlockShape>> DealRecords(const LevelSO& level, int blocks);
    // The board of `level` as built, every block in its slot, records still blank.
    static Board BuildBoard(const LevelSO& level);

    // A match on a given board; `dealt` is the order of the dealt blocks for the decorative
    // sides. No throw yet: FirstThrow makes it.
    Match(Board board, std::vector<BlockId> dealt, const LevelSO& level, const MatchSettings& settings);
    void FirstThrow();
    // Replaces the current throw by a chosen one (a replay, a test).
    void ShowThrow(ThrownDice dice) { dice_ = std::move(dice); }

    // Whether the dice allow the block now (a block that does not stand: no).
    bool Allows(BlockId id) const;
    // Allowed and safe: its whole outcome leaves the tower standing.
    bool AllowsSafely(BlockId id) const;
    // The blocks the dice allow, bottom floor first.
    std::vector<BlockId> AllowedBlocks() const;

    // Pulls the block: uses its dice, what follows under the rules (a new throw, a loss),
    // settles the drops, checks the fall and the count, pays the block's coins. Refused (and
    // nothing changes) when the match is decided or the dice do not allow it.
    MoveResult Take(BlockId id);
    // Taps the chest: wins when it is unlocked and the match is still played.
    MoveResult CollectChest();
    // Buys a new throw of every die with `coins` in the purse: refused unless the rules sell
    // one now (ReThrowForSale) and the coins cover it.
    MoveResult BuyReThrow(int coins);
    // A new throw of every die, no questions asked, the combo back to 0 (a paid re-throw).
    MoveResult ReThrow();
    // A new throw of every die; the combo stays.
    MoveResult NewThrow();

    // A re-throw is on offer now: offered for this throw (the rules offer one once a die of a
    // throw is used; the tutorial may offer one under any rules), the level is played and the
    // tower is not down to the winning count.
    bool ReThrowForSale() const;
    // Offers a re-throw until the next throw (the tutorial's lesson).
    void OfferReThrow() { reThrowOffered_ = true; }
    WaysOut WaysOutNow(int coins) const;
    // No allowed block can be pulled safely.
    bool DeadEnd() const;

    MatchState state() const { return state_; }
    bool Decided() const { return IsDecided(state_); }
    bool ChestUnlocked() const { return board_.Height() <= unlockFloor_; }
    int combo() const { return combo_; }
    const Board& board() const { return board_; }
    // The board the scene's tower shows now; the ids must be this match's.
    void SyncBoard(const Board& board) { board_ = board; }
    const ThrownDice& dice() const { return dice_; }
    const std::vector<BlockId>& dealt() const { return dealt_; }
    const RuleSet* rules() const { return rules_; }
    const LevelSO& level() const { return level_; }
    const MatchSettings& settings() const { return settings_; }

  private:
    bool AtWinningCount() const { return board_.BlockCount() <= settings_.winCount; }
    void Throw();

    Board board_;
    std::vector<BlockId> dealt_;
    LevelSO level_;
    MatchSettings settings_;
    const RuleSet* rules_ = nullptr;
    ThrownDice dice_;
    int combo_ = 0;
    int unlockFloor_ = 0;
    MatchState state_ = MatchState::Playing;
    bool reThrowOffered_ = false;
};

}  // namespace game
