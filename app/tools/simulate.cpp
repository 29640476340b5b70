/*
 * Plays many seeded games with the built-in player and turns their results into a CSV file, a
 * chart and summary lines. RunSimulate loads the configuration, lists the games as jobs and forks
 * workers, which play on the bare model and send one text line per game through a pipe; the parent
 * adds the lines up per level and writes the results once every worker has ended well.
 * PlayGameInScene plays the same kind of game through the real scene with the Autoplayer, giving a
 * PlayedGame that can be set beside the model's. Each game's randomness comes from its own seed,
 * so the number of workers does not change the figures.
 */
#include "app/tools/simulate.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <sstream>

#include "app/autoplay/autoplayer.h"
#include "app/tools/chart_canvas.h"
#include "app/scene/game_scene.h"
#include "engine/platform/files/device_flush.h"
#include "engine/platform/services/analytics_client.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/system/log.h"
#include "engine/platform/files/persistent_data.h"
#include "engine/platform/system/random.h"
#include "engine/render/png_file.h"
#include "engine/time/runtime.h"
#include "game/core/configuration.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/bus.h"
#include "game/core/levels_configuration.h"
#include "game/core/player_progress.h"
#include "game/core/player_progress_helper.h"
#include "game/model/built_in_player.h"
#include "game/model/match.h"
#include "game/physics/treasure.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Counted in calls of runtime.Step: 18000 frames, five minutes at 60 frames a second.
constexpr long kFramesPerGame = 60L * 60 * 5;  // five minutes of play at most
constexpr int kCoinsPerLevelBefore = 10;

// Drops each event, so that a simulated game reports nothing to an analytics service.
class SilentAnalytics : public engine::AnalyticsClient {
  public:
    void Send(const engine::AnalyticsEvent&) override {}
};

// A scratch folder of this process, removed with its contents.
class ScratchFolder {
  public:
    ScratchFolder() {
        static int counter = 0;
        // The process id keeps processes running at the same time apart, and the counter keeps
        // apart several folders made by one process.
        path_ = fs::temp_directory_path() / ("dicetower-simulate-" + std::to_string(::getpid()) +
                                             "-" + std::to_string(counter++));
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        // The error_code overload does not throw on a failed removal, which matters in a
        // destructor: an exception leaving it would end the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Depends on the level's place in the list and the game's number, never on the worker or on which
// other levels were asked for. Seed 1, level 2, game 3 gives 1000003 + 2018 + 3 = 1002024. The
// arithmetic is unsigned, so a large seed wraps around without harm.
uint64_t GameSeed(uint64_t seed, int level, int game) {
    return seed * 1000003ull + static_cast<uint64_t>(level) * 1009ull + static_cast<uint64_t>(game);
}

// One game to play: `level` is a zero-based place in the level list, `game` counts from 0 within
// that level.
struct Job {
    int level;
    int game;
};

// Plays `jobs` and writes one line per game: "level won moves coins chestFloor state".
void PlayJobs(const std::vector<Job>& jobs, uint64_t seed, FILE* out) {
    for (const Job& job : jobs) {
        GameOutcome g = PlayOneGame(job.level, GameSeed(seed, job.level, job.game));
        // The six numbers and their order are a contract with the fscanf in RunSimulate; change
        // both together.
        std::fprintf(out, "%d %d %d %d %d %d\n", job.level, g.won ? 1 : 0, g.moves, g.coins,
                     g.chestFloor, g.state);
        // A stream on a pipe is normally buffered in full, so without the flush the parent would
        // see the games in large batches and the progress bar would jump.
        std::fflush(out);
    }
}

void DrawProgress(std::ostream& err, int done, int total) {
    constexpr int kWidth = 40;
    // With 5 of 20 games done, 5 * 40 / 20 fills 10 of the 40 places. No games at all counts as a
    // full bar, which also avoids dividing by zero.
    int filled = total ? done * kWidth / total : kWidth;
    // The carriage return draws each bar over the last one. There is no newline to push the text
    // out, hence the flush.
    err << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, ' ') << "] " << done
        << "/" << total << " games" << std::flush;
}

// The floor of the chest's payout message, the one the win screen pays by.
struct ChestWatch {
    // -1 means that no payout message has come yet; PlayGameInScene steps the runtime until this
    // changes.
    int floor = -1;
    void OnTreasureCoins(engine::Ref<engine::Transform>, int f) { floor = f; }
};

}  // namespace

// Scratch data needs no flush to the device: a power cut loses nothing worth keeping.
struct NoDeviceFlush {
    NoDeviceFlush() { engine::DeviceFlush::SetEnabled(false); }
    ~NoDeviceFlush() { engine::DeviceFlush::SetEnabled(true); }
};

namespace {

game::MatchSettings Settings() {
    const game::GameplayConfiguration& config = game::GameplayConfiguration::instance();
    return {config.WinStateBlocksOnBoard, config.BlockRemovedCoins, config.RerollCoinsCost};
}

// What the chest pays at `floor` (the win screen pays it).
int ChestPayout(int floor) {
    return game::Treasure::Payout(game::GameplayConfiguration::instance().TreasureCoins, floor);
}

// A player reaching level n has earned coins on the way (about ten a level, after the
// re-throws they bought): without them no re-throw could ever be paid for.
int CoinsBefore(int levelIndex) {
    // The first level starts with nothing, and index 12 starts with 120 coins. Both ways of
    // playing use this purse and subtract it again at the end, so `coins` in an outcome is the
    // gain of that game alone.
    return kCoinsPerLevelBefore * levelIndex;
}

}  // namespace

// Plays one game on the rules alone, with no scene or frames: the built-in player chooses, the
// Match answers, until the match is decided or a move is refused. An index outside the list gives
// back an untouched PlayedGame. The configuration must be loaded first, as the level list and the
// settings come from it.
PlayedGame PlayGameOnModel(int levelIndex, uint64_t seed) {
    const auto& list = game::LevelsConfiguration::instance().AllLevels;
    PlayedGame game;
    if (levelIndex < 0 || levelIndex >= static_cast<int>(list.size())) return game;
    // Seeding comes before the deal, so that random draws made while dealing and while playing
    // both follow from the seed.
    engine::Random::InitState(seed);
    game::Match match = game::Match::Deal(*list[levelIndex], Settings());
    const int start = CoinsBefore(levelIndex);
    int coins = start;
    // Every move takes a block or a coin; a level has a few dozen blocks.
    for (int step = 0; step < 1000 && !match.Decided(); ++step) {
        const game::PlayerMove choice = game::ChooseMove(match, coins);
        game::MoveResult r;
        switch (choice.kind) {
            case game::PlayerMove::Kind::Pull:
                r = match.Take(choice.block);
                break;
            case game::PlayerMove::Kind::Chest:
                r = match.CollectChest();
                break;
            case game::PlayerMove::Kind::ReThrow:
                r = match.BuyReThrow(coins);
                break;
            // No move is made, so `r` stays as it was constructed and the Refused test below ends
            // the game.
            case game::PlayerMove::Kind::GiveUp:
                break;
        }
        if (r.kind == game::MoveKind::Refused) break;  // given up, or nothing could be done
        coins += r.coinsPaid;
        game.moves.push_back({static_cast<int>(r.kind), r.block, static_cast<int>(r.outcome)});
        // Only pulls count as moves in the outcome, while the list above also keeps chests and
        // re-throws.
        if (r.kind == game::MoveKind::Pull) ++game.outcome.moves;
        if (game::IsWon(r.outcome)) {
            game.outcome.chestFloor = r.chestFloor;
            coins += ChestPayout(r.chestFloor);
        }
    }
    game.outcome.won = game::IsWon(match.state());
    game.outcome.state = static_cast<int>(match.state());
    game.outcome.coins = coins - start;
    return game;
}

GameOutcome PlayOneGame(int levelIndex, uint64_t seed) {
    return PlayGameOnModel(levelIndex, seed).outcome;
}

// Plays one game through the real scene, frame by frame. The order of the set-up matters: the data
// folder is redirected before the starting record is saved, so the player's own save is not
// touched, and the record is saved before the scene is built. The scratch folder is declared first
// and is therefore removed last, after the runtime has gone.
PlayedGame PlayGameInScene(int levelIndex, uint64_t seed) {
    ScratchFolder data;
    engine::Runtime runtime;
    engine::PersistentData::SetFolder(data.path());
    engine::Analytics::SetClient(std::make_unique<SilentAnalytics>());
    engine::Random::InitState(seed);
    game::PlayerProgress start;
    start.Level = levelIndex;
    start.coins = CoinsBefore(levelIndex);
    start.seenRuleCards = ~0;  // the same game as on the model: no card to read first
    game::PlayerProgressHelper::SavePlayerProgress(start);
    BuildGameScene(runtime);
    // Declared before the subscription that points to it, so it outlives the subscription; the
    // same holds for `watch` below.
    ChestWatch chest;
    const game::Subscription chestCoins =
        game::Bus<game::Message::OnTreasureCoins>::Subscribe(&chest, &ChestWatch::OnTreasureCoins);
    PlayedGame game;
    // Records each move in the form PlayGameOnModel uses, writing straight into `game.moves`.
    struct MoveWatch {
        std::vector<PlayedMove>* moves;
        void OnMoveMade(game::MoveResult r) {
            moves->push_back({static_cast<int>(r.kind), r.block, static_cast<int>(r.outcome)});
        }
    } watch{&game.moves};
    const game::Subscription moveMade =
        game::Bus<game::Message::MoveMade>::Subscribe(&watch, &MoveWatch::OnMoveMade);

    std::ostringstream lines;
    Autoplayer player(1, lines);
    for (long frame = 0; frame < kFramesPerGame && !player.Done(); ++frame) {
        player.Tick();
        runtime.Step();
    }
    // The coins of a win include the chest's: it pays into the record when it is collected.
    if (!player.results().empty()) {
        const AutoplayLevel& level = player.results().front();
        // Sets the first three members only; chestFloor is filled in below after a win, and
        // `state` keeps its default. The level's coins are the whole purse, so the starting coins
        // come off.
        game.outcome = {level.won, level.moves, level.coins - start.coins};
    }
    if (game.outcome.won) {
        // The message naming the floor the chest paid for follows its collection: step until
        // it has come (a win without a chest sends none, so give up after 3 s).
        for (int frame = 0; chest.floor < 0 && frame < 3 * 60; ++frame) runtime.Step();
        game.outcome.chestFloor = chest.floor;
    }
    return game;  // the subscriptions end before the runtime goes
}

std::string StatsCsv(const std::vector<LevelStats>& stats) {
    std::ostringstream csv;
    // The header's columns and the format's arguments below must stay in the same order.
    csv << "level,name,variant,games,wins,win_rate,mean_moves,mean_coins,chest_wins,"
           "mean_chest_floor,mean_chest_coins,unlock_floor,chest_coins_at_unlock,falls,dead_ends,"
           "won_by_count,won_by_chest,given_up\n";
    for (size_t i = 0; i < stats.size(); ++i) {
        const LevelStats& s = stats[i];
        char line[256];
        // Doubles, so that the means are not cut to whole numbers, and at least 1, so that a level
        // without games gives 0. Chest means are taken over the chest payouts alone: two payouts
        // at floors 4 and 6 in ten games give 5.00, not 1.00.
        double n = std::max(1, s.games);
        double c = std::max(1, s.chests);
        std::snprintf(line, sizeof line,
                      "%d,%s,%s,%d,%d,%.3f,%.2f,%.2f,%d,%.2f,%.2f,%d,%d,%d,%d,%d,%d,%d\n", s.number,
                      s.name.c_str(), s.variant.c_str(), s.games, s.wins, s.winRate(),
                      s.moves / n, s.coins / n, s.chests, s.chestFloor / c, s.chestCoins / c,
                      s.unlockFloor, s.unlockCoins, s.falls, s.deadEnds, s.countWins,
                      s.chestWins, s.givenUp());
        csv << line;
    }
    return csv.str();
}

bool WriteDifficultyChart(const std::vector<LevelStats>& stats, const fs::path& file,
                          std::string* error) {
    // Win rate per level as bars coloured by rule set, over guides at 25, 50 and 90 %, with a
    // percentage axis, the level numbers and a legend.
    constexpr int kBar = 18, kGap = 6, kHeight = 300;
    constexpr int kLeft = 64, kRight = 20, kTop = 56, kBottom = 52;
    // Each level takes 24 pixels, so 50 levels make a plot 1200 wide. The canvas allows for at
    // least 420 because the legend has a fixed length, ending near x = 474, and would run off the
    // chart of a short list.
    const int plotWidth = static_cast<int>(stats.size()) * (kBar + kGap);
    const int width = kLeft + std::max(plotWidth, 420) + kRight;
    const int height = kTop + kHeight + kBottom;
    constexpr Rgb kInk = {40, 40, 40}, kGuide = {205, 205, 205};
    struct Set {
        const char* name;
        Rgb colour;
    };
    constexpr Set kSets[] = {{"Classic", {79, 160, 220}},
                             {"Reroll", {230, 150, 40}},
                             {"DoubleCoding", {40, 160, 110}}};
    ChartCanvas chart(width, height, {255, 255, 255});
    // Image rows count downwards, so a higher rate gives a smaller y: 1.0 is at 56, 0.5 at 206 and
    // 0.0 at 356.
    auto yOf = [&](double rate) { return kTop + static_cast<int>((1.0 - rate) * kHeight); };
    // The guides are drawn before the bars, which therefore cover them.
    for (double guide : {0.25, 0.5, 0.9, 1.0}) {
        chart.Fill(kLeft, yOf(guide), kLeft + plotWidth, yOf(guide) + 1, kGuide);
        chart.Text(std::to_string(static_cast<int>(guide * 100)) + " %", kLeft - 8,
                   yOf(guide) + 5, 14, kInk, ChartCanvas::Align::Right);
    }
    chart.Text("0 %", kLeft - 8, yOf(0.0) + 5, 14, kInk, ChartCanvas::Align::Right);
    chart.Fill(kLeft, yOf(0.0), kLeft + plotWidth, yOf(0.0) + 2, kInk);  // the level axis
    chart.Fill(kLeft - 2, kTop, kLeft, yOf(0.0) + 2, kInk);              // the win-rate axis
    for (size_t i = 0; i < stats.size(); ++i) {
        // A variant that matches no set keeps the first set's colour.
        Rgb colour = kSets[0].colour;
        for (const Set& set : kSets)
            if (stats[i].variant == set.name) colour = set.colour;
        // Half the gap goes on each side of a bar: the first spans x 67 to 85, the second starts
        // at 91.
        const int x = kLeft + static_cast<int>(i) * (kBar + kGap) + kGap / 2;
        chart.Fill(x, yOf(stats[i].winRate()), x + kBar, yOf(0.0), colour);
        chart.Text(std::to_string(stats[i].number), x + kBar / 2.0f, yOf(0.0) + 20, 12, kInk,
                   ChartCanvas::Align::Centre);
    }
    chart.Text("level", kLeft + plotWidth / 2.0f, height - 10, 14, kInk,
               ChartCanvas::Align::Centre);
    chart.Text("won", kLeft - 8, kTop - 20, 14, kInk, ChartCanvas::Align::Right);
    float x = kLeft + 40.0f;
    for (const Set& set : kSets) {
        chart.Fill(static_cast<int>(x), 16, static_cast<int>(x) + 16, 32, set.colour);
        chart.Text(set.name, x + 22, 30, 16, kInk);
        // Moves past the swatch, the name and a space, allowing 16 * 0.62 pixels a letter.
        // "Classic" takes 22 + 69.44 + 28, so the next swatch starts at about x = 223.
        x += 22 + 16 * 0.62f * static_cast<float>(std::string_view(set.name).size()) + 28;
    }
    return engine::WritePng(file.string(), chart.image(), error);
}

bool WriteOutcomeChart(const LevelStats& s, const fs::path& file, std::string* error) {
    // How one level's games ended: a bar per outcome, its share of the games over it, with a
    // title naming the level and its win rate.
    constexpr int kBar = 90, kGap = 40, kHeight = 260;
    constexpr int kLeft = 64, kTop = 80, kBottom = 52;
    struct Outcome {
        const char* name;
        int games;
        Rgb colour;
    };
    const Outcome outcomes[] = {{"falls", s.falls, {215, 80, 60}},
                                {"dead ends", s.deadEnds, {150, 150, 150}},
                                {"count wins", s.countWins, {79, 160, 220}},
                                {"chest wins", s.chestWins, {225, 170, 40}},
                                {"given up", s.givenUp(), {190, 170, 210}}};
    // Must equal the number of entries in `outcomes`, since it sets both the plot's width and the
    // loop over the bars. Five bars of 130 pixels with their gaps make 650.
    constexpr int kCount = 5;
    const int plotWidth = kCount * (kBar + kGap);
    const int width = kLeft + plotWidth + 20, height = kTop + kHeight + kBottom;
    constexpr Rgb kInk = {40, 40, 40}, kGuide = {205, 205, 205};
    ChartCanvas chart(width, height, {255, 255, 255});
    auto yOf = [&](double share) { return kTop + static_cast<int>((1.0 - share) * kHeight); };
    for (double guide : {0.25, 0.5, 0.75, 1.0}) {
        chart.Fill(kLeft, yOf(guide), kLeft + plotWidth, yOf(guide) + 1, kGuide);
        chart.Text(std::to_string(static_cast<int>(guide * 100)) + " %", kLeft - 8,
                   yOf(guide) + 5, 14, kInk, ChartCanvas::Align::Right);
    }
    chart.Fill(kLeft, yOf(0.0), kLeft + plotWidth, yOf(0.0) + 2, kInk);
    chart.Fill(kLeft - 2, kTop, kLeft, yOf(0.0) + 2, kInk);
    // A double of at least 1: the shares keep their fractions, and a level without games draws
    // empty bars.
    const double games = std::max(1, s.games);
    for (int i = 0; i < kCount; ++i) {
        const double share = outcomes[i].games / games;
        const int x = kLeft + i * (kBar + kGap) + kGap / 2;
        chart.Fill(x, yOf(share), x + kBar, yOf(0.0), outcomes[i].colour);
        char label[16];
        std::snprintf(label, sizeof label, "%.0f %%", share * 100);  // as the summary rounds
        chart.Text(label, x + kBar / 2.0f, yOf(share) - 8, 14, kInk, ChartCanvas::Align::Centre);
        chart.Text(outcomes[i].name, x + kBar / 2.0f, yOf(0.0) + 22, 14, kInk,
                   ChartCanvas::Align::Centre);
    }
    char title[160];
    std::snprintf(title, sizeof title, "level %d, %s (%s): %d games, %.0f %% won", s.number,
                  s.name.c_str(), s.variant.c_str(), s.games, 100 * s.winRate());
    chart.Text(title, kLeft, 34, 18, kInk);
    return engine::WritePng(file.string(), chart.image(), error);
}

// Returns 0 when the files are written, 1 when a worker or a write fails and 2 for an unknown
// level name. An AssetError from the loading is left to the caller.
int RunSimulate(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
    game::Configuration::LoadAll();  // throws engine::AssetError on a bad file
    const auto& list = game::LevelsConfiguration::instance().AllLevels;
    // The levels asked for, by their place in the list (the games' seeds follow it).
    std::vector<int> chosen;
    // Walking the list, not the names asked for, keeps the levels in list order and takes a name
    // given twice only once.
    for (size_t l = 0; l < list.size(); ++l)
        if (options.levels.empty() ||
            std::find(options.levels.begin(), options.levels.end(), list[l]->name) !=
                options.levels.end())
            chosen.push_back(static_cast<int>(l));
    // One unknown name refuses the whole run before a worker starts, even when other names
    // matched.
    for (const std::string& name : options.levels)
        if (std::none_of(list.begin(), list.end(),
                         [&](const game::LevelSOPtr& level) { return level->name == name; })) {
            err << "dicetower-tools: simulate: no level \"" << name
                << "\" in the level list (Resources/_Configuration/Levels.json AllLevels)\n";
            return 2;
        }
    // Sized for the whole list so that a level's index, as sent by the workers, is also its place
    // here. Levels not chosen stay empty and are left out of the results below.
    std::vector<LevelStats> stats(list.size());
    std::vector<Job> all;
    for (int l : chosen) {
        // People count levels from 1; the index and the seeds count from 0.
        stats[l].number = l + 1;
        stats[l].name = list[l]->name;
        stats[l].variant = game::DiceGameplayTypeNames().Name(list[l]->DiceGameplayType);
        stats[l].unlockFloor = list[l]->TreasureUnlockFloor;
        stats[l].unlockCoins = game::Treasure::Payout(
            game::GameplayConfiguration::instance().TreasureCoins, list[l]->TreasureUnlockFloor);
        for (int g = 0; g < options.games; ++g) all.push_back({l, g});
    }
    // Holds for callers that fill the options without the command line's own range check; 0
    // becomes one worker.
    const int jobs = std::clamp(options.jobs, 1, 64);
    // Quiet workers: the games' own log lines are not the tool's output.
    engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});

    std::vector<FILE*> pipes;
    std::vector<pid_t> workers;
    // Each worker is forked after the configuration is loaded and the log silenced, so it inherits
    // both and has no files to read again.
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            err << "dicetower-tools: simulate: cannot make a pipe\n";
            return 1;
        }
        std::vector<Job> share;
        // Deals the games out like cards: with 3 workers and 7 games the first plays 0, 3 and 6,
        // the second 1 and 4, the third 2 and 5. This spreads slow levels over the workers. With
        // more workers than games some get an empty share and end at once.
        for (size_t k = w; k < all.size(); k += jobs) share.push_back(all[k]);
        pid_t pid = ::fork();
        if (pid < 0) {
            err << "dicetower-tools: simulate: cannot start a worker\n";
            return 1;
        }
        // The child ends through _exit, which skips the exit handlers and leaves inherited stream
        // buffers alone, so output the parent had waiting is not written a second time.
        if (pid == 0) {
            ::close(fds[0]);
            FILE* to = ::fdopen(fds[1], "w");
            PlayJobs(share, options.seed, to);
            std::fclose(to);
            ::_exit(0);
        }
        ::close(fds[1]);
        // The parent has closed its copy of the write end by now. Otherwise the pipe would never
        // report its end, and workers forked later would inherit that copy too.
        pipes.push_back(::fdopen(fds[0], "r"));
        workers.push_back(pid);
    }
    int done = 0;
    const int total = static_cast<int>(all.size());
    if (options.progress) DrawProgress(err, done, total);
    std::vector<pollfd> polls;
    // Entry i of `polls` belongs to entry i of `pipes`; the loop below relies on it.
    for (FILE* p : pipes) polls.push_back({::fileno(p), POLLIN, 0});
    size_t open = pipes.size();
    while (open > 0) {
        // Sleeps without a time limit until some worker has written a line or closed its end.
        if (::poll(polls.data(), polls.size(), -1) < 0) break;
        for (size_t i = 0; i < polls.size(); ++i) {
            // POLLHUP counts as readable. The stream may have taken in several lines at once while
            // one is used per round; after the worker has gone, the hang-up is reported again each
            // round until those lines are used up.
            if (polls[i].fd < 0 || !(polls[i].revents & (POLLIN | POLLHUP))) continue;
            int level, won, moves, coins, chestFloor, state;
            // The range check guards the index into `stats`. At the end of the pipe fscanf matches
            // nothing, which leads to the closing branch.
            if (std::fscanf(pipes[i], "%d %d %d %d %d %d", &level, &won, &moves, &coins,
                            &chestFloor, &state) == 6 &&
                level >= 0 && level < static_cast<int>(stats.size())) {
                LevelStats& s = stats[level];
                // The counters are sums, so the order in which the workers' lines arrive does not
                // matter.
                s.games += 1, s.wins += won, s.moves += moves, s.coins += coins;
                switch (static_cast<game::MatchState>(state)) {
                    case game::MatchState::LostByFall: ++s.falls; break;
                    case game::MatchState::LostByNoMove: ++s.deadEnds; break;
                    case game::MatchState::WonByCount: ++s.countWins; break;
                    case game::MatchState::WonByChest: ++s.chestWins; break;
                    // A game left undecided adds to `games` but to none of the four counters of
                    // endings.
                    case game::MatchState::Playing: break;
                }
                // A negative floor means that no chest payout was noted, which keeps the game out
                // of the chest means. Floor 0 counts.
                if (chestFloor >= 0) {
                    s.chests += 1, s.chestFloor += chestFloor;
                    s.chestCoins += game::Treasure::Payout(
                        game::GameplayConfiguration::instance().TreasureCoins, chestFloor);
                }
                if (options.progress) DrawProgress(err, ++done, total);
            } else {
                std::fclose(pipes[i]);
                // poll skips negative descriptors, so the entry can stay and the indices still
                // match `pipes`.
                polls[i].fd = -1;
                --open;
            }
        }
    }
    int failedWorkers = 0;
    // The waiting comes after the reading because a worker whose pipe is full blocks until
    // somebody reads it. A worker ended by a signal or with a status other than 0 counts as
    // failed.
    for (pid_t pid : workers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedWorkers;
    }
    engine::Log::SetSink(std::move(previous));
    if (options.progress) err << "\n";
    // Returns before any file is written, so figures from part of the games never replace earlier
    // results.
    if (failedWorkers) {
        err << "dicetower-tools: simulate: " << failedWorkers << " worker(s) stopped early\n";
        return 1;
    }

    std::vector<LevelStats> played;
    for (int l : chosen) played.push_back(stats[l]);
    std::error_code ec;
    // The result is not tested here: if the folder cannot be made, the write into it fails just
    // below.
    fs::create_directories(options.out, ec);
    std::string error;
    const fs::path chart =
        options.out / (played.size() == 1 ? "outcomes.png" : "difficulty.png");
    // The CSV comes first, and the chart is drawn only if that worked. A single level gets the
    // chart of its endings, since one win-rate bar would say little.
    if (!engine::WriteFileAtomically(options.out / "levels.csv", StatsCsv(played), &error) ||
        !(played.size() == 1 ? WriteOutcomeChart(played[0], chart, &error)
                             : WriteDifficultyChart(played, chart, &error))) {
        err << "dicetower-tools: simulate: " << error << "\n";
        return 1;
    }
    auto percent = [](int part, int whole) { return 100.0 * part / std::max(1, whole); };
    for (const LevelStats& s : played) {
        char line[240];
        int n = std::snprintf(line, sizeof line,
                              "level %d (%s): %3.0f%% won, %.1f moves, %.1f coins; the chest pays "
                              "%d at its unlock floor %d",
                              s.number, s.variant.c_str(), 100 * s.winRate(),
                              s.moves / double(std::max(1, s.games)),
                              s.coins / double(std::max(1, s.games)), s.unlockCoins, s.unlockFloor);
        // snprintf returns the length the full text would have had, so `n` may exceed the buffer.
        // The chest's part is added only when `n` lies inside it and there was a payout to
        // average.
        if (s.chests > 0 && n > 0 && n < static_cast<int>(sizeof line))
            std::snprintf(line + n, sizeof line - n, ", paid %.1f at floor %.1f on average",
                          s.chestCoins / double(s.chests), s.chestFloor / double(s.chests));
        out << line << "\n";
        std::snprintf(line, sizeof line,
                      "  %s: %.0f%% falls, %.0f%% dead ends, %.0f%% count wins, %.0f%% chest "
                      "wins, %.0f%% given up\n",
                      s.name.c_str(), percent(s.falls, s.games), percent(s.deadEnds, s.games),
                      percent(s.countWins, s.games), percent(s.chestWins, s.games),
                      percent(s.givenUp(), s.games));
        out << line;
    }
    out << "wrote " << (options.out / "levels.csv").string() << " and " << chart.string() << "\n";
    return 0;
}

}  // namespace app
