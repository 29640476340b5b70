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
};

struct LevelStats {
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
    double winRate() const { return games ? static_cast<double>(wins) / games : 0.0; }
};

// One game of level `levelIndex` (0-based in the list), as the autoplayer plays it.
struct GameOutcome {
    bool won = false;
    int moves = 0;
    int coins = 0;
    int chestFloor = -1;  // the floor the chest paid out at; -1 when it paid nothing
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

// Plays the games and writes <out>/levels.csv and <out>/difficulty.png. 0 on success.
int RunSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err);

// The CSV text and the chart, apart so tests can read them.
std::string StatsCsv(const std::vector<LevelStats>& stats);
bool WriteDifficultyChart(const std::vector<LevelStats>& stats, const std::filesystem::path& file,
                          std::string* error);

}  // namespace app
