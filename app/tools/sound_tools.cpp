/*
 * Renders the configured sound clips and the music loop to WAV files and prints one line of
 * measurements for each. RunSoundCommand settles the arguments first, makes the target folder,
 * then points the game's configuration at an assets root and synthesizes from what it reads there.
 * Each finished clip goes through Export, which writes the file and reports it, with Decibels
 * turning linear levels into text. The first file that cannot be written ends the run, and files
 * written before it stay in the folder.
 */
#include "app/tools/sound_tools.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/audio/synth.h"
#include "engine/audio/wav_file.h"
#include "engine/platform/records/json_asset.h"
#include "game/core/configuration.h"
#include "game/core/sounds_configuration.h"

namespace app {

const char* const kSoundToolsUsage =
    "  sound export [--assets DIR] FOLDER    every clip and the music as FOLDER/<name>.wav,\n"
    "                                        with length, peak and RMS\n";

namespace {

// Converts a linear amplitude to decibels relative to 1.0, so 1.0 gives "0.0" and 0.5 gives 20 *
// log10(0.5), printed as "-6.0". Zero has no finite logarithm, so silence is answered before the
// call.
std::string Decibels(float level) {
    if (level <= 0.0f) return "-inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", 20.0 * std::log10(level));
    return text;
}

// The report line is printed only after the file is written, so a name listed on `out` has its
// WAV. On failure the message is already on `err`, and the caller need only return its status.
bool Export(const std::filesystem::path& folder, const std::string& name,
            const engine::AudioClip& clip, double makeMs, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = folder / (name + ".wav");
    std::string error;
    if (!engine::WriteWav(file, clip, &error)) {
        err << "dicetower-tools: sound export: cannot write " << file.string() << ": " << error
            << "\n";
        return false;
    }
    char line[160];
    // snprintf cuts the line to fit the buffer, so a very long name shortens the report but cannot
    // overrun it.
    std::snprintf(line, sizeof line, "%-22s %6.2f s  peak %6s dBFS  RMS %6s dBFS  made in %.1f ms",
                  (name + ".wav").c_str(), clip.Seconds(),
                  Decibels(engine::PeakOf(clip.samples)).c_str(),
                  Decibels(engine::RmsOf(clip.samples)).c_str(), makeMs);
    out << line << "\n";
    return true;
}

}  // namespace

int RunSoundCommand(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err,
                    const std::filesystem::path& assetsRoot) {
    auto usage = [&](const std::string& why) {
        err << "dicetower-tools: sound: " << why << "\nusage:\n" << kSoundToolsUsage;
        return 2;
    };
    // --help anywhere wins, as on every other verb: nothing is written.
    for (std::string_view arg : args) {
        if (arg == "--help") {
            out << "usage: dicetower-tools sound export [--assets DIR] FOLDER\n\n"
                << kSoundToolsUsage;
            return 0;
        }
    }
    if (args.empty() || args[0] != "export") return usage("expected the command \"export\"");
    std::optional<std::string> assets, folder;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--assets") {
            if (i + 1 >= args.size()) return usage("--assets needs a value");
            // The increment consumes the value, so the next turn of the loop does not take it for
            // the FOLDER.
            assets = std::string(args[++i]);
        } else if (args[i].starts_with("-") || folder) {
            return usage("unexpected \"" + std::string(args[i]) + "\"");
        } else {
            folder = std::string(args[i]);
        }
    }
    if (!folder) return usage("expected the FOLDER to write to");
    std::error_code ec;
    // A folder that already exists is no error here. That is why `ec` is tested and not the
    // returned bool, which is false in that case.
    std::filesystem::create_directories(*folder, ec);
    if (ec) {
        err << "dicetower-tools: sound export: cannot make " << *folder << ": " << ec.message()
            << "\n";
        return 1;
    }
    try {
        // The root has to be set before instance() is called, since instance() takes no path of
        // its own.
        game::Configuration::SetAssetsRoot(assets ? std::filesystem::path(*assets) : assetsRoot);
        const game::SoundsConfiguration& sounds = game::SoundsConfiguration::instance();
        using Clock = std::chrono::steady_clock;
        auto made = [](Clock::time_point since) {
            return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
        };
        for (const engine::ClipParams& params : sounds.clips) {
            const Clock::time_point start = Clock::now();
            const engine::AudioClip clip = engine::SynthesizeClip(params);
            // made(start) is evaluated before Export is entered, so the time shown covers the
            // synthesis and not the writing of the file.
            if (!Export(*folder, params.name, clip, made(start), out, err)) return 1;
        }
        // The name becomes the file name, so music without one is skipped and the command still
        // succeeds.
        if (!sounds.music.name.empty()) {
            const Clock::time_point start = Clock::now();
            const engine::AudioClip loop = engine::SynthesizeMusic(sounds.music);
            if (!Export(*folder, sounds.music.name, loop, made(start), out, err)) return 1;
        }
    } catch (const engine::AssetError& e) {
        err << "dicetower-tools: sound export: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace app
