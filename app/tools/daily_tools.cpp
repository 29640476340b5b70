/*
 * Makes the level of the day for a run of dates and reports whether the built-in player can win
 * each one. RunDailyCommand reads the options, loads the configuration from the chosen assets
 * folder, then builds each day's level and hands it to PlayLevelOnce with a new seed per try until
 * one wins. Dates travel as day numbers counted from 0001-01-01: ParseDayNumber makes one from
 * text and DateOf turns it back for the report. PlayLevelOnce swaps the shared LevelsConfiguration
 * and the log sink for the length of one game and then puts both back.
 */
#include "app/tools/daily_tools.h"

#include <charconv>
#include <chrono>
#include <memory>
#include <string>

#include "app/host/app_info.h"
#include "app/tools/simulate.h"
#include "engine/platform/records/json_asset.h"
#include "engine/platform/system/log.h"
#include "game/core/configuration.h"
#include "game/core/daily_level.h"
#include "game/core/levels_configuration.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/rewards_configuration.h"
#include "game/model/play_out.h"

namespace app {

const char* const kDailyToolsUsage =
    "  daily [--date YYYY-MM-DD] [--days N] [--tries T]\n"
    "                                        the level of the day for N days from the date,\n"
    "                                        each played by the built-in player (T tries)\n";

namespace {

constexpr const char* kDailyUsage =
    "usage: dicetower-tools daily [--date YYYY-MM-DD] [--days N] [--tries T] [--assets DIR]\n";

// The inverse of ParseDayNumber: day 0 gives 0001-01-01 and day 31 gives 0001-02-01. Both must
// count from the same first day, or the report would name other dates than the ones asked for.
std::string DateOf(int day) {
    using namespace std::chrono;
    const year_month_day ymd{sys_days{year{1} / 1 / 1} + days{day}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

// Takes the whole text or nothing: "7x" stops before the x and is refused, as are an empty text
// and a number too large for int. `out` may already hold the parsed number when the bounds refuse
// it, so callers use it only on true.
bool ParseCount(std::string_view v, int& out, int lo, int hi) {
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size() && out >= lo && out <= hi;
}

}  // namespace

bool ParseDayNumber(std::string_view date, int& day) {
    using namespace std::chrono;
    int y = 0, m = 0, d = 0;
    // The length and both dashes are tested first, which fixes the three substr calls below to
    // four, two and two characters.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    if (!ParseCount(date.substr(0, 4), y, 1, 9999) || !ParseCount(date.substr(5, 2), m, 1, 12) ||
        !ParseCount(date.substr(8, 2), d, 1, 31))
        return false;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, std::chrono::day{static_cast<unsigned>(d)}};
    // The bounds above let 31 through for any month; this refuses days the calendar lacks, such as
    // 2023-02-29.
    if (!ymd.ok()) return false;
    day = static_cast<int>((sys_days{ymd} - sys_days{year{1} / 1 / 1}).count());
    return true;
}

bool PlayLevelOnce(const game::LevelSO& level, uint64_t seed) {
    // Played as a designer's level is: alone, in place of the list.
    const game::LevelsConfiguration kept = game::LevelsConfiguration::instance();
    // `kept` is a copy because SetInstance below replaces what instance() gives, and the full list
    // has to be put back after the game.
    game::LevelsConfiguration alone = kept;
    alone.useDevLevel = true;
    alone.devLevel = std::make_shared<const game::LevelSO>(level);
    game::LevelsConfiguration::SetInstance(alone);
    // The game's own lines would bury the report.
    engine::Log::Sink previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    const GameOutcome outcome = PlayOneGame(0, seed);
    engine::Log::SetSink(std::move(previous));
    game::LevelsConfiguration::SetInstance(kept);
    return outcome.won;
}

int RunDailyCommand(const std::vector<std::string_view>& args, std::ostream& out,
                    std::ostream& err) {
    auto misuse = [&](const std::string& problem) {
        err << "dicetower-tools: daily: " << problem << "\n" << kDailyUsage;
        return 2;
    };
    int first = -1, count = 7, tries = 3;
    std::string assets = BuiltInAssetsDir();
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help") {
            out << kDailyUsage
                << "Makes the level of the day for N days (default 7) from the date (default\n"
                   "today), plays each with the built-in player up to T times (default 3) and\n"
                   "prints how it went. Exit status 1 when a day's level was never won.\n";
            return 0;
        }
        if (i + 1 >= args.size()) return misuse(std::string(args[i]) + " needs a value");
        std::string_view v = args[++i];
        if (args[i - 1] == "--date") {
            if (!ParseDayNumber(v, first)) return misuse("--date: \"" + std::string(v) + "\" is not YYYY-MM-DD");
        } else if (args[i - 1] == "--days") {
            if (!ParseCount(v, count, 1, 3660)) return misuse("--days: \"" + std::string(v) + "\" is not 1 to 3660");
        } else if (args[i - 1] == "--tries") {
            if (!ParseCount(v, tries, 1, 100)) return misuse("--tries: \"" + std::string(v) + "\" is not 1 to 100");
        } else if (args[i - 1] == "--assets") {
            if (v.empty()) return misuse("--assets needs a folder");
            assets = std::string(v);
        } else {
            return misuse("unexpected \"" + std::string(args[i - 1]) + "\"");
        }
    }
    try {
        game::Configuration::SetAssetsRoot(assets);
        game::Configuration::LoadAll();
        // ParseDayNumber gives 0 or more, so a negative `first` means no --date was given.
        if (first < 0) first = game::LocalDayNumber();
        const game::DailyLevelRange& range = game::RewardsConfiguration::instance().DailyLevel;
        int lost = 0;
        for (int day = first; day < first + count; ++day) {
            const game::GameplayConfiguration& config = game::GameplayConfiguration::instance();
            const game::LevelSO level = game::CheckedDailyLevel(
                day, range,
                {config.WinStateBlocksOnBoard, config.BlockRemovedCoins, config.RerollCoinsCost});
            int wonOn = 0;
            // The seed depends only on the day and the try, so a rerun plays with the same seeds.
            // Tries stop at 100, below the factor 101, so no two days share one: day 5 uses 506 to
            // 605 and day 6 starts at 607. The loop ends at the first win, and wonOn keeps that
            // try's number, 0 meaning none.
            for (int t = 1; t <= tries && !wonOn; ++t)
                if (PlayLevelOnce(level, static_cast<uint64_t>(day) * 101 + t)) wonOn = t;
            out << DateOf(day) << " " << level.name << " "
                << game::DiceGameplayTypeNames().Name(level.DiceGameplayType) << ", "
                << level.towerHeight << " floors: "
                << (wonOn ? "won on try " + std::to_string(wonOn) : "never won") << "\n";
            lost += wonOn ? 0 : 1;
        }
        out << "daily: " << count - lost << " of " << count << " days won\n";
        // One day without a win is enough for status 1, but the loop still reports the remaining
        // days first.
        return lost ? 1 : 0;
    } catch (const engine::AssetError& e) {
        err << "dicetower-tools: daily: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
