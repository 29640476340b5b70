/*
 * Plays whole games with the built-in player and picks a day's level by them. Each game draws from
 * its own seeded source, so the same level, settings, seed and coins replay the same way.
 * CheckedDailyLevel returns the first draw on which one of these games is won.
 */
#include "game/model/play_out.h"

#include "engine/platform/system/random.h"
#include "game/model/built_in_player.h"

namespace game {

bool BuiltInPlayerWins(const LevelSO& level, const MatchSettings& settings, uint64_t seed,
                       int coins) {
    uint64_t state = seed;
    // splitmix64 for every draw of this game; the shared generator is not touched.
    engine::ScopedRandomSource draws([&state](int min, int max) {
        // An empty range returns min and avoids a modulo by zero. The upper bound is excluded: min
        // 2 and max 5 give 2 to 4.
        if (max <= min) return min;
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return min + static_cast<int>(z % static_cast<uint64_t>(max - min));
    });
    Match match = Match::Deal(level, settings);
    // A game still undecided after 500 moves counts as not won.
    for (int move = 0; move < 500 && !match.Decided(); ++move) {
        const PlayerMove choice = ChooseMove(match, coins);
        MoveResult result;
        switch (choice.kind) {
            case PlayerMove::Kind::Pull:
                result = match.Take(choice.block);
                break;
            case PlayerMove::Kind::Chest:
                result = match.CollectChest();
                break;
            case PlayerMove::Kind::ReThrow:
                result = match.BuyReThrow(coins);
                break;
            case PlayerMove::Kind::GiveUp:
                return false;
        }
        // A refused move changes nothing, so the player would choose it again.
        if (result.kind == MoveKind::Refused) return false;
        coins += result.coinsPaid;
    }
    return IsWon(match.state());
}

LevelSO CheckedDailyLevel(int day, const DailyLevelRange& range, const MatchSettings& settings) {
    for (int draw = 0; draw < kDailyDraws; ++draw) {
        LevelSO level = MakeDailyLevel(day, range, draw);
        // Day, draw and game sit in separate bits while draw and game stay below 256: day 1, draw
        // 2, game 3 gives 65536 + 512 + 3 = 66051. The purse starts at 0, so re-throws must be
        // earned by pulls.
        for (int game = 0; game < kDailyGames; ++game)
            if (BuiltInPlayerWins(level, settings,
                                  (static_cast<uint64_t>(day) << 16) ^ (draw << 8) ^ game, 0))
                return level;
    }
    return MakeDailyLevel(day, range, 0);  // none won: the day's first draw all the same
}

}  // namespace game
