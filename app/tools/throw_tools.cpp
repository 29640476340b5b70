/*
 * Turns command-line options and the dice tray's JSON template into one set of recorder options,
 * runs the recorder and saves its result as text. The command line supplies the count, dice, seed
 * and output file, while the box and the recorder's limits come from the template. Arguments are
 * checked in full before anything is loaded, so misuse returns 2 without touching the disk.
 * Failures after that point return 1, whether they arrive as exceptions or as a refused write.
 */
#include "app/tools/throw_tools.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <optional>
#include <random>
#include <string>

#include "engine/platform/files/atomic_file.h"
#include "app/recipes/dice_tray_values.h"
#include "engine/platform/records/json_record.h"
#include "game/dice/throw_recorder.h"

namespace app {

const char* const kThrowToolsUsage =
    "  record-throws --count N --dice D --out FILE [--seed S]\n"
    "                                        record N real-physics throws of D dice\n";

namespace {

// Accepts the text only if all of it is one number that fits T. "12x" fails because parsing stops
// at the x, before the end; empty text and out-of-range values fail through `ec`. For an unsigned
// T a leading minus is refused too, so "-1" is no seed.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

int RunRecordThrowsCommand(const std::vector<std::string_view>& args, std::ostream& out,
                           std::ostream& err, const std::filesystem::path& assetsRoot) {
    auto usage = [&](const std::string& why) {
        err << "dicetower-tools: record-throws: " << why << "\nusage:\n" << kThrowToolsUsage;
        return 2;
    };
    std::optional<int> count, dice;
    std::optional<uint64_t> seed;
    std::string outFile;
    for (std::string_view arg : args) {
        // This pass runs before any option is parsed, so --help works even beside incomplete or
        // wrong options.
        if (arg != "--help") continue;
        out << "usage: dicetower-tools record-throws --count N --dice D --out FILE [--seed S]\n\n"
            << kThrowToolsUsage;
        return 0;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view flag = args[i];
        // Options come strictly in pairs, and the value is fetched before the flag is recognised.
        // An unknown word in last place is therefore reported as needing a value, not as
        // unexpected. A repeated option keeps its last value.
        if (i + 1 >= args.size()) return usage("\"" + std::string(flag) + "\" needs a value");
        std::string_view value = args[++i];
        if (flag == "--count" || flag == "--dice") {
            int n = 0;
            if (!ParseNumber(value, n) || n < 1 || n > 64)
                return usage(std::string(flag) + " takes a number from 1 to 64");
            (flag == "--count" ? count : dice) = n;
        } else if (flag == "--seed") {
            uint64_t s = 0;
            if (!ParseNumber(value, s)) return usage("--seed takes a whole number");
            seed = s;
        } else if (flag == "--out") {
            if (value.empty()) return usage("--out takes a file");
            outFile = std::string(value);
        } else {
            return usage("unexpected \"" + std::string(flag) + "\"");
        }
    }
    // An empty --out value was refused above, so an empty outFile here means the option was not
    // given. The seed may be missing.
    if (!count || !dice || outFile.empty()) return usage("--count, --dice and --out are needed");

    try {
        const DiceTrayValues tray = engine::ReadRecord<DiceTrayValues>(
            engine::JsonAsset::Load(assetsRoot / "Resources/Templates/DiceTray.json"));
        game::ThrowRecorderOptions options;
        options.count = *count;
        options.dice = *dice;
        // Without --seed, a random number is mixed with the clock to pick one. The closing message
        // prints the seed used, so an unseeded run can be repeated by passing that number back.
        options.seed = seed ? *seed
                            : std::random_device{}() ^
                                  static_cast<uint64_t>(
                                      std::chrono::steady_clock::now().time_since_epoch().count());
        options.box = tray.box;
        options.maxSeconds = tray.recorder.maxSeconds;
        options.positionTolerance = tray.recorder.positionTolerance;
        options.rotationTolerance = tray.recorder.rotationTolerance;
        options.attemptsPerThrow = tray.recorder.attemptsPerThrow;
        // The recording is complete before the output file is written, so an exception from the
        // recorder leaves an earlier file at that path as it was.
        game::DiceThrowsFile file = game::RecordThrows(options);
        std::string why;
        if (!engine::WriteFileAtomically(outFile, file.ToText(), &why)) {
            err << "dicetower-tools: record-throws: cannot write " << outFile << ": " << why
                << "\n";
            return 1;
        }
        out << outFile << ": " << file.throws.size() << " throws of " << file.dice
            << " dice written (seed " << options.seed << ")\n";
        return 0;
    } catch (const std::exception& e) {
        err << "dicetower-tools: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace app
