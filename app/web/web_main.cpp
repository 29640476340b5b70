// dicetower in the browser: the web host. It mounts the persistent folder on IndexedDB, loads
// the packed assets, builds the scene, opens the WebGL 2 canvas and lets the browser's
// animation frames drive one display frame each. It also installs the page's read-only state
// hook, window.dicetower.state(), for tests that drive the page from the outside.
#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <exception>
#include <memory>
#include <string>

#include "app/host/app_info.h"
#include "app/host/display_frame.h"
#include "app/host/keyboard_focus.h"
#include "app/scene/game_scene.h"
#include "app/host/state_snapshot.h"
#include "engine/audio/audio.h"
#include "engine/platform/files/file_writes.h"
#include "engine/platform/system/haptics.h"
#include "engine/platform/records/json_asset.h"
#include "engine/platform/system/log.h"
#include "engine/platform/files/persistent_data.h"
#include "engine/platform/services/screen_reader.h"
#include "engine/backends/web/web_audio.h"
#include "engine/backends/web/web_display.h"
#include "engine/backends/web/web_events.h"
#include "engine/backends/web/web_haptics.h"
#include "engine/backends/web/web_page.h"
#include "engine/backends/web/web_storage.h"
#include "engine/render/font_atlas.h"
#include "engine/render/sprite_atlas.h"
#include "engine/text/texts.h"
#include "engine/time/runtime.h"
#include "engine/ui/safe_area.h"
#include "engine/tween/reduced_motion.h"
#include "game/core/configuration.h"
#include "game/core/gui_configuration.h"
#include "game/gui/language_choice.h"
#include "game/sound/sounds.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kDataFolder = "/data";

struct WebGame {
    std::unique_ptr<engine::WebDisplay> display;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::WebEvents> events;
    engine::Renderer* renderer = nullptr;
    double lastMs = 0;
    bool shown = false;
    bool audible = false;  // Web Audio is made in the frame after the first
    bool stopped = false;  // the frames end
};

WebGame* g_game = nullptr;  // lives as long as the page

void Stop(const std::string& why) {
    engine::Log::Error("dicetower: " + why);
    if (g_game) g_game->stopped = true;
    engine::WebPage::ShowMessage(why);
}

void Frame(WebGame& game) {
    const double now = emscripten_get_now();
    const float seconds = static_cast<float>((now - game.lastMs) / 1000.0);
    game.lastMs = now;
    if (game.events->paused()) return;  // a hidden page: no time passes for the game
    if (game.shown && !game.audible) {
        // The audio context takes tens of milliseconds to make on some browsers, and nothing is
        // heard before a first touch: the first picture does not wait for it.
        game.audible = true;
        engine::Audio::SetBackend(std::make_unique<engine::WebAudioBackend>());
    }
    if (game.display->UpdateSize()) {
        const engine::CanvasGeometry& canvas = game.display->geometry();
        game.events->pointers().SetGeometry(canvas);
        engine::SafeArea::Set(SafeAreaFromInsets(engine::WebPage::SafeAreaInsets(), canvas));
    }
    const engine::CanvasGeometry& canvas = game.display->geometry();
    // The system's wish for less motion, as the page's media query says it now.
    engine::ReducedMotion::SetSystem(engine::WebPage::PrefersReducedMotion());
    try {
        app::StepDisplayFrame(*game.runtime, *game.renderer, canvas.pixelWidth, canvas.pixelHeight,
                              seconds, static_cast<float>(canvas.pixelHeight) / canvas.cssHeight);
    } catch (const std::exception& e) {
        Stop(std::string("stopped by an unexpected error: ") + e.what());
        return;
    }
    if (!game.renderer->error().empty()) {
        Stop("cannot draw: " + game.renderer->error());
        return;
    }
    if (!game.shown) {
        game.shown = true;
        engine::WebPage::ShowGame();
    }
}

// The browser's animation frames call it until it answers false. (Emscripten's own main loop
// would bring its Browser runtime into the page: fullscreen, pointer lock, media, 3 KB.)
EM_BOOL AnimationFrame(double, void* arg) {
    auto& game = *static_cast<WebGame*>(arg);
    if (!game.stopped) Frame(game);
    return !game.stopped;
}

// A start-up step as a performance mark beside the page's own (scripts/web-first-frame.mjs).
EM_JS(void, web_mark, (const char* step), {
    if (window.performance && performance.mark) performance.mark("dicetower: " + UTF8ToString(step));
});

// The game's own state, with the page's audio context's beside it. Tap points come in CSS
// pixels from the page's top left (where a click or a touch lands), with the canvas's own
// rectangle beside them.
EM_JS(void, web_install_state_hook, (), {
    window["dicetower"] = {
        "state" : function() {
            var s = JSON.parse(UTF8ToString(_dicetower_state_json()));
            var r = document.getElementById("canvas").getBoundingClientRect();
            s["blocks"].concat(s["buttons"], s["focus"] ? [s["focus"]] : []).forEach(function(p) {
                p["x"] += r.left;
                p["y"] += r.top;
            });
            s["canvas"] = {"x" : r.left, "y" : r.top, "width" : r.width, "height" : r.height};
            s["audio"] = window["dicetowerAudio"] ? window["dicetowerAudio"]() : null;
            return s;
        }
    };
});

// What needs no saved data (the configuration and the atlases) is read while IndexedDB is
// still being mounted, in steps that give the mount's callbacks their turn between them; the
// game starts when both are done.
bool g_assets_read = false;
bool g_mounted = false;

void Start();

template <class F>
bool AssetStep(F&& step) {
    try {
        step();
        return true;
    } catch (const engine::AssetError& e) {
        Stop(e.what());
    } catch (const std::exception& e) {
        Stop(std::string("stopped by an unexpected error: ") + e.what());
    }
    return false;
}

void DrawAtlases(void*) {
    if (!AssetStep([] {
            engine::FontAtlas::Get();
            engine::SpriteAtlas::Get();
        }))
        return;
    web_mark("atlases drawn");
    g_assets_read = true;
    if (g_mounted) Start();
}

void ReadConfiguration() {
    if (!AssetStep([] {
            game::Configuration::SetAssetsRoot(app::BuiltInAssetsDir());
            engine::FontAtlas::SetAssetsDir(app::BuiltInAssetsDir());
            game::Configuration::LoadAll();
        }))
        return;
    web_mark("configuration read");
    // A timeout of the event loop's, not emscripten_async_call: that one brings Emscripten's
    // Browser runtime into the page (3 KB).
    emscripten_set_timeout(DrawAtlases, 0, nullptr);
}

void Start() {
    auto game = std::make_unique<WebGame>();
    try {
        engine::PersistentData::SetFolder(kDataFolder);
        game->runtime = std::make_unique<engine::Runtime>();
        engine::Haptics::SetBackend(std::make_unique<engine::WebHapticsBackend>());
        app::BuildGameScene(*game->runtime);
        // The keyboard plays here as in the window (F11 is the page's own); a screen reader
        // hears what changed through the page's live region.
        game->runtime->scene().CreateGameObject("Keyboard")->AddComponent<app::KeyboardFocus>();
        engine::ScreenReader::SetSink(engine::WebPage::Announce);
        game::LanguageChoice::ApplyAtStart(engine::WebPage::BrowserLanguages());
        engine::WebPage::RememberLanguage(engine::Texts::Language());
        engine::Texts::SetLanguageListener(engine::WebPage::RememberLanguage);
        // A note a frame, a few milliseconds each: no frame waits for the whole loop, and it
        // is made well before a first touch lets it be heard.
        game::Sounds::SpreadMusicMaking(1);
        web_mark("scene built");
        // The context last: a software GPU may take half a second to be ready for the first,
        // and everything above needs none.
        std::string error;
        game->display = engine::WebDisplay::Open(
            kCanvas, game::GUIConfiguration::instance().maxPixelRatio, &error);
        if (!game->display) {
            engine::Log::Error("no WebGL 2: " + error);
            engine::WebPage::ShowPageText("noWebgl2");
            return;
        }
        web_mark("webgl2 context");
        game->renderer = &app::PrepareDisplay(*game->runtime);
        web_mark("renderer ready");
        game->events = std::make_unique<engine::WebEvents>(kCanvas);
        game->events->pointers().SetGeometry(game->display->geometry());
    } catch (const engine::AssetError& e) {
        Stop(e.what());
        return;
    } catch (const std::exception& e) {
        Stop(std::string("stopped by an unexpected error: ") + e.what());
        return;
    }
    // Every save is copied to IndexedDB at once, so a closed tab keeps its progress.
    engine::FileWrites::SetListener(
        [](const std::filesystem::path&) { engine::WebStorage::RequestSync(); });
    web_install_state_hook();
    game->lastMs = emscripten_get_now();
    g_game = game.release();
    emscripten_request_animation_frame_loop(AnimationFrame, g_game);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* dicetower_state_json() {
    static std::string text;
    if (!g_game) return "{}";
    const engine::CanvasGeometry& canvas = g_game->display->geometry();
    engine::Json state =
        app::ToPageJson(app::TakeStateSnapshot(canvas.pixelWidth, canvas.pixelHeight), canvas);
    const engine::SyncQueue& queue = engine::WebStorage::queue();
    state["storage"] = {{"busy", queue.busy()},
                        {"started", queue.started()},
                        {"finished", engine::WebStorage::finished()},
                        {"failed", engine::WebStorage::failed()}};
    text = state.dump();
    return text.c_str();
}

int main() {
    engine::WebPage::RouteLogToConsole();
    engine::WebStorage::Mount(kDataFolder, [](bool) {
        web_mark("storage mounted");
        g_mounted = true;
        if (g_assets_read) Start();
    });
    ReadConfiguration();
    return 0;
}
