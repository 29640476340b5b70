/*
 * Runs the command-line tools. RunToolsMain sends the log to the caller's streams, takes off a
 * leading --assets option, and hands the remaining arguments to the level, assets or data command.
 * Bad usage returns 2, and a failed level command or assets check returns 1. The assets folder is
 * passed on to `assets check` alone.
 */
#include "app/shared/tools_commands.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/shared/app_info.h"
#include "app/shared/game_scene.h"
#include "app/shared/level_tools.h"
#include "engine/platform/json_asset.h"
#include "engine/platform/log.h"
#include "engine/platform/persistent_data.h"
#include "game/core/configuration.h"
#include "game/core/gameplay_configuration.h"

namespace app {

namespace {

// `data clear [--data-dir DIR]`: the save file and the preferences go.
int DataClear(const std::vector<std::string_view>& args, std::ostream& err) {
    for (size_t i = 0; i < args.size(); ++i) {
        // The value must exist and not be empty; otherwise the option falls through to the
        // "unexpected" error. The ++i below steps over the value so it is not read as an option
        // itself.
        if (args[i] == "--data-dir" && i + 1 < args.size() && !args[i + 1].empty()) {
            std::string dir(args[++i]);
            // Tested before the folder is set, so an unusable one ends the command with nothing
            // deleted.
            if (auto why = engine::PersistentData::CheckUsable(dir)) {
                err << "dicetower-tools: --data-dir " << dir << " is not usable: " << *why << "\n";
                return 2;
            }
            // Has to happen before the files are cleared, or the default folder would be emptied
            // instead. If the option is repeated, the last one counts.
            engine::PersistentData::SetFolder(dir);
        } else {
            err << "dicetower-tools: data clear: unexpected \"" << args[i] << "\"\n"
                << ToolsUsage();
            return 2;
        }
    }
    game::GameplayConfiguration::ClearAllGameFiles();  // logs "All data cleared!"
    return 0;
}

// `assets check`: everything the game loads at start-up, from the assets folder in use.
int AssetsCheck(const std::vector<std::string_view>& args, const std::filesystem::path& assets,
                std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "dicetower-tools: assets check: unexpected \"" << args[0] << "\"\n" << ToolsUsage();
        return 2;
    }
    try {
        // The root must be set before anything is registered, because the templates' paths are
        // built from it.
        game::Configuration::SetAssetsRoot(assets);
        RegisterAndCheckAssets();
    } catch (const engine::AssetError& e) {
        err << "dicetower-tools: " << e.what() << "\n";
        return 1;
    }
    out << assets.string() << ": ok\n";
    return 0;
}

}  // namespace

const char* ToolsUsage() {
    // Built on the first call and kept for the life of the process, so the pointer returned below
    // stays valid.
    static const std::string text =
        std::string(
            "usage: dicetower-tools [--assets DIR] COMMAND [OPTIONS]\n"
            "\n"
            "  --assets DIR                          designer data from "
            "DIR instead of the built-in\n"
            "\n"
            "commands:\n"
            "  assets check                          load and check "
            "every asset the game starts with\n"
            "  data clear [--data-dir DIR]           delete the save "
            "file and erase the preferences\n") +
        kLevelToolsUsage +
        "  --help                                this text\n"
        "  --version                             the tools' version\n";
    return text.c_str();
}

namespace {

// For the length of a command the log is its output: info lines on `out`, errors on `err`.
class LogToStreams {
  public:
    // Swaps the sink in and keeps the old one. The new sink holds references to both streams, so
    // they must outlive this object.
    LogToStreams(std::ostream& out, std::ostream& err) {
        previous_ = engine::Log::SetSink([&out, &err](engine::LogLevel level, std::string_view m) {
            (level == engine::LogLevel::Info ? out : err) << m << "\n";
        });
    }
    // Puts the old sink back on every way out of the command, early returns and exceptions
    // included.
    ~LogToStreams() { engine::Log::SetSink(std::move(previous_)); }
    // A copy would restore the previous sink a second time, so copying is ruled out.
    LogToStreams(const LogToStreams&) = delete;
    LogToStreams& operator=(const LogToStreams&) = delete;

  private:
    engine::Log::Sink previous_;
};

}  // namespace

int RunToolsMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // Comes first so that log lines from all later steps reach the caller's streams.
    LogToStreams logOutput(out, err);
    // Skips the program name, so argc must be at least 1. The views point into argv, which has to
    // stay valid during the call.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::filesystem::path assets = BuiltInAssetsDir();
    // Recognised only as the first argument; placed after a command, it is left for that command
    // to judge.
    if (!args.empty() && args[0] == "--assets") {
        if (args.size() < 2 || args[1].empty()) {
            err << "dicetower-tools: --assets needs a folder\n" << ToolsUsage();
            return 2;
        }
        assets = std::string(args[1]);
        // The error_code overload reports a path that cannot be examined as not a folder, instead
        // of throwing.
        if (std::error_code ec; !std::filesystem::is_directory(assets, ec)) {
            err << "dicetower-tools: --assets " << assets.string() << " is not a folder\n";
            return 2;
        }
        // Drops the option and its value so that args[0] is the command: "--assets D assets check"
        // becomes "assets check".
        args.erase(args.begin(), args.begin() + 2);
    }
    // Also reached when --assets DIR was given with no command after it.
    if (args.empty()) {
        err << ToolsUsage();
        return 2;
    }
    if (args[0] == "--help") {
        out << ToolsUsage();
        return 0;
    }
    if (args[0] == "--version") {
        out << "dicetower-tools " << Version() << "\n";
        return 0;
    }
    // Passes on what follows "level", so the file name after a layout command arrives there as
    // args[1].
    if (args[0] == "level") return RunLevelCommand({args.begin() + 1, args.end()}, out, err);
    // Two-word commands need both words; "assets" alone goes on to the unknown-command error.
    if (args.size() >= 2 && args[0] == "assets" && args[1] == "check")
        return AssetsCheck({args.begin() + 2, args.end()}, assets, out, err);
    if (args.size() >= 2 && args[0] == "data" && args[1] == "clear")
        return DataClear({args.begin() + 2, args.end()}, err);
    // Quotes at most two words, so "data wipe now" is reported as "data wipe".
    err << "dicetower-tools: unknown command \"" << args[0] << (args.size() > 1 ? " " : "")
        << (args.size() > 1 ? args[1] : "") << "\"\n"
        << ToolsUsage();
    return 2;
}

// Entry for the real program; the overload above takes its streams as arguments, so its output can
// be captured.
int RunToolsMain(int argc, const char* const* argv) {
    return RunToolsMain(argc, argv, std::cout, std::cerr);
}

}  // namespace app
