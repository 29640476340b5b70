// MoveResult: everything one move of a match did, as values: which block was taken and which
// dice it used, the drops it caused, the coins paid (negative: spent), the throw that follows
// and where the match stands after it. Returned by Match::Take, CollectChest and BuyReThrow;
// the scene's views play it, the game manager pays and saves from it.
#pragma once

#include <vector>

#include "game/model/board.h"

namespace game {

enum class MatchState { Playing, WonByCount, WonByChest, LostByFall, LostByNoMove };
enum class MoveKind { Refused, Pull, Chest, ReThrow };

inline bool IsDecided(MatchState s) {
    return s != MatchState::Playing;
}
inline bool IsWon(MatchState s) {
    return s == MatchState::WonByCount || s == MatchState::WonByChest;
}

struct MoveResult {
    MoveKind kind = MoveKind::Refused;
    BlockId block = -1;           // the block taken (Pull)
    std::vector<int> diceUsed;    // die indices, in the order used
    std::vector<Drop> drops;      // in the order gravity plays them
    int coinsPaid = 0;            // into the player's purse; negative for a purchase
    bool hidDice = false;         // the throw was used up
    bool newThrow = false;        // a new throw was made (Match::dice() holds it)
    bool throwHeldBack = false;   // ... but the pull brings the tower down: it is never shown
    int combo = -1;               // the combo after the move, -1 under rules without one
    MatchState outcome = MatchState::Playing;
    int blocksLeft = 0;
    int chestFloor = 0;           // the tower's height once the drops have landed
    bool chestUnlocked = false;
};

}  // namespace game
