#include "game/model/built_in_player.h"

namespace game {

PlayerMove ChooseMove(const Match& match, int coins) {
    const Board& board = match.board();
    // Highest floor first: taking from the top lowers the tower towards the chest's unlock.
    for (int f = board.floorCount() - 1; f >= 0; --f)
        for (BlockId id : board.FloorBlocks(f))
            if (match.AllowsSafely(id)) return {PlayerMove::Kind::Pull, id};
    const WaysOut ways = match.WaysOutNow(coins);
    if (ways.chest) return {PlayerMove::Kind::Chest};
    if (ways.reThrow) return {PlayerMove::Kind::ReThrow};
    return {PlayerMove::Kind::GiveUp};
}

}  // namespace game
