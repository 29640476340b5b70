// simulate: plays every level of the level list many times with the built-in player on the
// game model (no scene: each game is a Match dealt from its seed), spread over worker
// processes, and writes what it saw: a CSV of win rate, moves and coins per level and a PNG
// chart of the difficulty curve. PlayOneGameInScene plays the same game through the real scene
// with the autoplayer's presses, for the test that the two agree.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace app {

struct SimulateOptions {
    int games = 20;  // per level
    uint64_t seed = 1;
    int jobs = 1;  // worker processes
    std::filesystem::path out = "simulate";
    bool progress = true;  // a progress bar on `err`
    // The levels to play, by name, in the list's order; empty: every level. A level plays the
    // same games on a seed whether it runs alone or with the whole list.
    std::vector<std::string> levels;
};

struct LevelStats {
    int number = 0;  // 1-based place in the level list
    std::string name;
    std::string variant;
    int games = 0;
    int wins = 0;
    long moves = 0;  // summed over games
    long coins = 0;  // coins earned, summed over games
    int chests = 0;       // won games whose chest paid out
    long chestFloor = 0;  // the chest's floor at the payout, summed over those
    long chestCoins = 0;  // what it paid, summed over those
    int unlockFloor = 0;  // the level's TreasureUnlockFloor: the shallowest payout
    int unlockCoins = 0;  // what the chest pays there
    // How the games ended: the tower fell, no move was left, the block count was reached, the
    // chest was tapped; the rest the built-in player gave up.
    int falls = 0, deadEnds = 0, countWins = 0, chestWins = 0;
    int givenUp() const { return games - falls - deadEnds - countWins - chestWins; }
    double winRate() const { return games ? static_cast<double>(wins) / games : 0.0; }
};

// One game of level `levelIndex` (0-based in the list), as the autoplayer plays it.
struct GameOutcome {
    bool won = false;
    int moves = 0;
    int coins = 0;
    int chestFloor = -1;  // the floor the chest paid out at; -1 when it paid nothing
    int state = 0;        // game::MatchState at the end
};
GameOutcome PlayOneGame(int levelIndex, uint64_t seed);

// One move of a game as the match saw it: what was done, to which block, and what it decided.
struct PlayedMove {
    int kind = 0;      // game::MoveKind
    int block = -1;    // the block pulled
    int outcome = 0;   // game::MatchState after the move
    bool operator==(const PlayedMove&) const = default;
};
// The same game as PlayOneGame with its moves; `inScene` plays it in a fresh runtime with the
// whole game scene and the autoplayer pressing, the moves read from MoveMade.
struct PlayedGame {
    GameOutcome outcome;
    std::vector<PlayedMove> moves;
};
PlayedGame PlayGameOnModel(int levelIndex, uint64_t seed);
PlayedGame PlayGameInScene(int levelIndex, uint64_t seed);

// Plays the games and writes <out>/levels.csv and a chart: <out>/difficulty.png (the win rate
// of each level played) or, for one level, <out>/outcomes.png (how its games ended). 0 on
// success; 2 when a named level is not in the list.
int RunSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err);

// The CSV text and the chart, apart so tests can read them.
std::string StatsCsv(const std::vector<LevelStats>& stats);
bool WriteDifficultyChart(const std::vector<LevelStats>& stats, const std::filesystem::path& file,
                          std::string* error);
bool WriteOutcomeChart(const LevelStats& stats, const std::filesystem::path& file,
                       std::string* error);

}  // namespace app
