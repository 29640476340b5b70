// BuiltInPlayer: the choices of the game's own careful player, on the model: dig from the top
// down, taking the first block the dice allow that is safe to pull; with none, open the chest
// if it is unlocked, else buy a re-throw when one is for sale and the coins cover it, else give
// up. The autoplayer in the game presses what this chooses; simulate plays it on the model.
#pragma once

#include "game/model/match.h"

namespace game {

struct PlayerMove {
    enum class Kind { Pull, Chest, ReThrow, GiveUp };
    Kind kind = Kind::GiveUp;
    BlockId block = -1;  // Pull
    bool operator==(const PlayerMove&) const = default;
};

// The move for `match` with `coins` in the purse.
PlayerMove ChooseMove(const Match& match, int coins);

}  // namespace game
