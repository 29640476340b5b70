#include "app/host/game_main.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/host/app_info.h"
#include "app/host/asset_reload.h"
#include "app/autoplay/autoplayer.h"
#include "app/host/command_line.h"
#include "app/host/data_folder_claim.h"
#include "app/host/display_loop.h"
#include "app/scene/game_scene.h"
#include "app/scene/unsaved_notice.h"
#include "engine/platform/events/app_events.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/files/data_folder_lock.h"
#include "engine/platform/records/json_asset.h"
#include "engine/platform/system/log.h"
#include "engine/platform/files/persistent_data.h"
#include "engine/platform/system/random.h"
#include "engine/platform/system/system_languages.h"
#include "engine/render/atlas_cache.h"
#include "engine/render/font_atlas.h"
#include "engine/text/texts.h"
#include "engine/time/runtime.h"
#include "engine/ui/safe_area.h"
#include "game/core/configuration.h"
#include "game/core/player_progress_helper.h"
#include "game/gui/language_choice.h"

namespace app {

namespace {

// Simulated time for one level at most before an autoplay run gives up on it.
constexpr int kAutoplayFramesPerLevel = 60 * 60 * 10;

// The autoplayer's results: the summary line, and the JSON report when asked for.
int FinishAutoplay(const Autoplayer& player, const LaunchOptions& options, std::ostream& out,
                   std::ostream& err) {
    out << player.Summary() << "\n";
    if (options.reportFile) {
        std::string error;
        if (!engine::WriteFileAtomically(*options.reportFile, player.ReportJson(), &error)) {
            err << "dicetower: cannot write the report " << *options.reportFile << ": " << error
                << "\n";
            return 1;
        }
    }
    return 0;
}

// Fixed steps, no window: N frames (or an autoplay run, as fast as the CPU allows), then the
// quit notification (which saves).
int RunHeadless(const LaunchOptions& options, engine::Runtime& runtime, std::ostream& out,
                std::ostream& err) {
    if (!options.autoplay) {
        runtime.StepFrames(options.frames.value_or(0), engine::Runtime::kDefaultStep);
        engine::AppEvents::EmitQuit();
        return 0;
    }
    Autoplayer player(options.autoplayLevels, out);
    const long cap = options.frames
                         ? *options.frames
                         : static_cast<long>(options.autoplayLevels) * kAutoplayFramesPerLevel;
    for (long frame = 0; frame < cap && !player.Done(); ++frame) {
        player.Tick();
        runtime.Step(engine::Runtime::kDefaultStep);
    }
    engine::AppEvents::EmitQuit();
    return FinishAutoplay(player, options, out, err);
}

}  // namespace

int RunMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
            const std::filesystem::path& assetsRoot) {
    CommandLine command;
    if (auto problem = ParseCommandLine(argc, argv, command)) {
        err << "dicetower: " << *problem << "\n" << Usage();
        return 2;
    }
    if (command.action == CommandLine::Action::Help) {
        out << Usage();
        return 0;
    }
    if (command.action == CommandLine::Action::Version) {
        out << "dicetower " << Version() << "\n";
        return 0;
    }
    const LaunchOptions& options = command.options;
    // One copy per data folder: a second one would write its stale progress over the first's.
    // A folder that cannot hold a lock file cannot hold a save either; its writers log that.
    DataFolderClaim folder = ClaimDataFolder(options.dataDir);
    if (folder.refusal != 0) {
        err << "dicetower: " << folder.problem << "\n";
        if (!folder.problem.starts_with("another copy")) err << Usage();
        return folder.refusal;
    }
    if (folder.unwritable)
        engine::Log::Error(*folder.unwritable);
    else if (!folder.lock)
        engine::Log::Error(folder.problem);
    const std::filesystem::path assets =
        options.assetsDir ? std::filesystem::path(*options.assetsDir) : assetsRoot;
    if (std::error_code ec; !std::filesystem::is_directory(assets, ec)) {
        err << "dicetower: --assets " << assets.string() << " is not a folder\n" << Usage();
        return 2;
    }
    // A designer's session keeps the stored record for this run only.
    struct KeptForThisRun {
        ~KeptForThisRun() { game::PlayerProgressHelper::KeepStoredRecord(false); }
    } keptForThisRun;
    try {
        game::Configuration::SetAssetsRoot(assets);
        engine::FontAtlas::SetAssetsDir(assets.string());  // a shipped font wins
        engine::atlas_cache::SetFolder(AtlasCacheDir());
        game::Configuration::LoadAll();
        if (options.level) PlayOnlyLevel(*options.level);
        engine::Runtime runtime;
        if (options.seed) engine::Random::InitState(*options.seed);  // the runtime's own draws
        if (options.safeArea) engine::SafeArea::SetInsets(*options.safeArea);
        BuildGameScene(runtime);
        if (options.language) {
            if (!engine::Texts::SetLanguage(*options.language)) {
                std::string known;
                for (const engine::TextTable& t : engine::Texts::Languages())
                    known += (known.empty() ? "" : ", ") + t.code();
                err << "dicetower: --language " << *options.language
                    << ": no such language (there are " << known << ")\n";
                return 2;
            }
        } else {
            game::LanguageChoice::ApplyAtStart(engine::SystemLanguages());
        }
        if (folder.unwritable) UnsavedNotice::Show();
        if (options.display == DisplayMode::Headless)
            return RunHeadless(options, runtime, out, err);
        if (!options.autoplay) return RunWithDisplay(options, runtime);
        Autoplayer player(options.autoplayLevels, out);
        int status = RunWithDisplay(options, runtime, &player);
        int finished = FinishAutoplay(player, options, out, err);
        return status != 0 ? status : finished;
    } catch (const engine::AssetError& e) {
        err << "dicetower: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        // Our own bug: say what it was rather than end without a word.
        err << "dicetower: stopped by an unexpected error: " << e.what() << "\n";
        return 1;
    }
}

int RunMain(int argc, const char* const* argv) {
    return RunMain(argc, argv, std::cout, std::cerr, BuiltInAssetsDir());
}

}  // namespace app
