/*
 * Turns the words of the command lines for `simulate` and `save show` into work and an exit
 * status: 0 done, 1 failed, 2 misused. The simulate half collects its flags into a
 * SimulateOptions, points the configuration at the assets folder and hands over to RunSimulate.
 * The save half points PersistentData at a folder, reads the save file, decodes it and prints the
 * record. Both stop at the first argument they cannot use, before any game is played or any file
 * is read.
 */
#include "app/tools/play_tools.h"

#include <charconv>
#include <string>

#include "app/host/app_info.h"
#include "app/tools/simulate.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/records/json_asset.h"
#include "engine/platform/files/persistent_data.h"
#include "game/core/configuration.h"
#include "game/core/encryptor.h"
#include "game/core/player_progress.h"
#include "game/core/player_progress_helper.h"

namespace app {

const char* const kPlayToolsUsage =
    "  simulate [--level NAME | --levels A,B] [--games N] [--seed S] [--jobs J] [--out DIR]\n"
    "           [--assets DIR]               play the levels (all of the list unless named) N\n"
    "                                        times each with the built-in player\n"
    "  save show [--data-dir DIR]            print the decoded save record as JSON\n";

namespace {

constexpr const char* kSimulateUsage =
    "usage: dicetower-tools simulate [--level NAME | --levels A,B] [--games N] [--seed S]\n"
    "                                [--jobs J] [--out DIR] [--assets DIR]\n";
constexpr const char* kSaveShowUsage = "usage: dicetower-tools save show [--data-dir DIR]\n";

// The number has to fill the whole text: from_chars stops at the first character it cannot use, so
// "12x" leaves `end` before the x and is refused, as are an empty text and a value too large for
// T. `out` may already hold the 12 by then, so a caller must not use it after false.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int RunSimulateCommand(const std::vector<std::string_view>& args, std::ostream& out,
                       std::ostream& err, bool progressBar) {
    // Gives back the exit status, so that a bad flag can be reported and left in one return
    // statement.
    auto misuse = [&](const std::string& problem) {
        err << "dicetower-tools: simulate: " << problem << "\n" << kSimulateUsage;
        return 2;
    };
    SimulateOptions options;
    std::string assets = BuiltInAssetsDir();
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Tested before the value check below, since this flag alone takes no value.
        if (arg == "--help") {
            out << kSimulateUsage
                << "Plays every level of the level list N times (default 20) with the built-in\n"
                   "player, on J worker processes (default 1), and writes DIR/levels.csv (win\n"
                   "rate, moves and coins per level) and DIR/difficulty.png (default DIR:\n"
                   "./simulate, which git ignores). A progress bar is drawn on a terminal only.\n"
                   "--level NAME plays that level of the list alone and charts how its games\n"
                   "ended in DIR/outcomes.png; --levels A,B plays those. A level plays the same\n"
                   "games on a seed alone as with the whole list. The same seed gives the same\n"
                   "figures.\n";
            return 0;
        }
        if (i + 1 >= args.size()) return misuse(std::string(arg) + " needs a value");
        // Steps over the value, so the loop's own increment lands on the next flag.
        std::string_view v = args[++i];
        if (arg == "--games") {
            if (!ParseWhole(v, options.games) || options.games < 1 || options.games > 100000)
                return misuse("--games: \"" + std::string(v) + "\" is not 1 to 100000");
        } else if (arg == "--seed") {
            if (!ParseWhole(v, options.seed))
                return misuse("--seed: \"" + std::string(v) + "\" is not a whole number");
        } else if (arg == "--jobs") {
            if (!ParseWhole(v, options.jobs) || options.jobs < 1 || options.jobs > 64)
                return misuse("--jobs: \"" + std::string(v) + "\" is not 1 to 64");
        } else if (arg == "--out") {
            if (v.empty()) return misuse("--out needs a folder");
            options.out = std::string(v);
        } else if (arg == "--level" || arg == "--levels") {
            // The list is empty until one of the two flags has filled it, so this catches a repeat
            // of either as well as a mix of both.
            if (!options.levels.empty()) return misuse("--level and --levels are given once");
            std::string_view rest = v;
            // Cuts the list at its commas. "A,B" gives A, drops two characters and leaves "B";
            // find then returns npos, the name is as long as the rest, and the loop ends. An empty
            // piece, as in "A,,B" or "A,", is misuse.
            while (true) {
                const std::string_view name = rest.substr(0, rest.find(','));
                if (name.empty()) return misuse(std::string(arg) + " needs level names");
                options.levels.emplace_back(name);
                if (name.size() == rest.size()) break;
                rest.remove_prefix(name.size() + 1);
            }
            if (arg == "--level" && options.levels.size() > 1)
                return misuse("--level takes one name; --levels takes several");
        } else if (arg == "--assets") {
            if (v.empty()) return misuse("--assets needs a folder");
            assets = std::string(v);
        } else {
            return misuse("unexpected \"" + std::string(arg) + "\"");
        }
    }
    options.progress = progressBar;
    try {
        // The root has to be set before RunSimulate, whose first step loads the configuration. A
        // bad asset file arrives here as an AssetError and becomes exit status 1.
        game::Configuration::SetAssetsRoot(assets);
        return RunSimulate(options, out, err);
    } catch (const engine::AssetError& e) {
        err << "dicetower-tools: simulate: " << e.what() << "\n";
        return 1;
    }
}

int RunSaveShowCommand(const std::vector<std::string_view>& args, std::ostream& out,
                       std::ostream& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--help") {
            out << kSaveShowUsage
                << "Prints the save record of the game's data folder (DIR when given) as JSON.\n"
                   "Nothing is written: a missing or unreadable save is reported, not replaced.\n";
            return 0;
        }
        // The folder takes effect as soon as it is read, ahead of SaveFilePath below; when the
        // flag is repeated, the last one counts. A missing or empty DIR falls through to the error
        // message.
        if (args[i] == "--data-dir" && i + 1 < args.size() && !args[i + 1].empty()) {
            engine::PersistentData::SetFolder(std::string(args[++i]));
            continue;
        }
        err << "dicetower-tools: save show: "
            << (args[i] == "--data-dir" ? std::string("--data-dir needs a DIR")
                                        : "unexpected \"" + std::string(args[i]) + "\"")
            << "\n"
            << kSaveShowUsage;
        return 2;
    }
    // Read only: unlike the game, a tool that shows the file moves nothing aside.
    std::filesystem::path file = game::PlayerProgressHelper::SaveFilePath();
    engine::FileText read =
        engine::ReadRegularFile(file, engine::PersistentData::kMaxFileBytes);
    auto refuse = [&](const std::string& why) {
        err << "dicetower-tools: save show: " << file.string() << ": " << why << "\n";
        return 1;
    };
    if (read.status == engine::FileText::Status::Missing) return refuse("no save file");
    if (read.status == engine::FileText::Status::Unreadable) return refuse(read.error);
    // try_parse gives an empty optional for text that is not JSON, so a damaged save ends in the
    // refusal below. JSON of another shape, such as a list, is refused too.
    std::optional<engine::Json> json =
        engine::Json::try_parse(game::Encryptor::DecryptBase64(read.text));
    if (!json || !json->is_object()) return refuse("not a save record (Base64 of a JSON object)");
    game::PlayerProgress record;
    // The JSON goes through a PlayerProgress and back, so what is printed is the record as
    // ProgressToJson writes it, indented by two, and not the file's own text.
    game::ProgressFromJson(*json, record);
    out << game::ProgressToJson(record).dump(2) << "\n";
    return 0;
}

}  // namespace app
