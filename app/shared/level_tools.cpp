/*
 * Runs the designer's level commands: two rewrite a level file with new floor layouts, one tests
 * that files load. RunLevelCommand checks the argument count and picks the command; both layout
 * commands go through Rewrite, which loads, changes and saves one file. Results go to `out` and
 * errors to `err`, and the return value is the exit status.
 */
#include "app/shared/level_tools.h"

#include <charconv>
#include <string>

#include "engine/platform/json_asset.h"
#include "engine/platform/random.h"
#include "game/level/level_so.h"

namespace app {

const char* const kLevelToolsUsage =
    "  level generate-arrangements FILE      set every floor of a level to FullFloor\n"
    "  level randomize-arrangements FILE [--seed S]\n"
    "                                        draw every floor's layout at random\n"
    "  level check FILE...                   check level files for what the game needs\n";

namespace {

// The whole text must be a number: "42" passes, while "42x" stops at the x, and "-1" or a value
// too large for 64 bits gives an error code.
bool ParseSeed(std::string_view text, uint64_t& seed) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return ec == std::errc() && end == text.data() + text.size();
}

int Rewrite(const std::string& path, bool randomize, std::ostream& out, std::ostream& err) {
    try {
        game::LevelSO level = game::ReadLevelSO(path);
        // Tested before a layout is made or saved, so a refused level leaves its file as it was.
        if (level.towerHeight < 0) {
            err << "dicetower-tools: " << path << ": field \"towerHeight\": must not be negative\n";
            return 1;
        }
        if (randomize)
            level.RandomizeBlockArrangements();
        else
            level.GenerateBlockArrangements();
        game::SaveLevelSO(level, path);
        out << path << ": " << level.blockArrangement.size() << " floors written\n";
        return 0;
    } catch (const std::exception& e) {
        // Failures in loading, generating or saving end here and become status 1.
        err << "dicetower-tools: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

int RunLevelCommand(const std::vector<std::string_view>& args, std::ostream& out,
                    std::ostream& err) {
    auto usage = [&] {
        err << "usage:\n" << kLevelToolsUsage;
        return 2;
    };
    if (args.empty()) return usage();
    std::string_view command = args[0];
    if (command == "generate-arrangements") {
        if (args.size() != 2) return usage();
        return Rewrite(std::string(args[1]), false, out, err);
    }
    if (command == "randomize-arrangements") {
        // Either the file alone, or the file with "--seed" and its value; a "--seed" without a
        // value makes three arguments and gets the usage text.
        if (args.size() != 2 && args.size() != 4) return usage();
        if (args.size() == 4) {
            uint64_t seed = 0;
            if (args[2] != "--seed" || !ParseSeed(args[3], seed)) return usage();
            // The seed must be set before Rewrite, since the layouts are drawn in there.
            engine::Random::InitState(seed);
        }
        return Rewrite(std::string(args[1]), true, out, err);
    }
    if (command == "check") {
        if (args.size() < 2) return usage();
        int status = 0;
        // A bad file does not stop the loop: the remaining files are still checked, and one
        // failure is enough for status 1.
        for (size_t i = 1; i < args.size(); ++i) {
            try {
                game::LoadLevelSO(std::string(args[i]));
                out << args[i] << ": ok\n";
            } catch (const engine::AssetError& e) {
                err << "dicetower-tools: " << e.what() << "\n";
                status = 1;
            }
        }
        return status;
    }
    err << "dicetower-tools: unknown command \"level " << command << "\"\n";
    return usage();
}

}  // namespace app
