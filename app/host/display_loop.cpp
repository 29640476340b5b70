#include "app/host/display_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/host/asset_reload.h"
#include "app/autoplay/autoplayer.h"
#include "app/host/designer_keys.h"
#include "app/host/display_frame.h"
#include "app/host/keyboard_focus.h"
#include "app/host/window_icon.h"
#include "engine/audio/audio.h"
#include "engine/platform/events/app_events.h"
#include "engine/platform/system/haptics.h"
#include "engine/platform/system/log.h"
#include "engine/backends/sdl/sdl_audio.h"
#include "engine/backends/sdl/sdl_display.h"
#include "engine/backends/sdl/sdl_event_pump.h"
#include "engine/backends/sdl/sdl_haptics.h"
#include "engine/render/png_file.h"
#include "engine/render/renderer.h"

namespace app {

namespace {

constexpr int kDefaultOffscreenFrames = 60;
// An offscreen autoplay run without --frames stops at this many frames at the latest.
constexpr int kAutoplayFrameCap = 60 * 60 * 60;

// Writes the frame just drawn; false when the file could not be written.
bool WriteScreenshot(const engine::Renderer& renderer, const std::string& path) {
    std::string error;
    if (engine::WritePng(path, renderer.ReadPixels(), &error)) return true;
    std::fprintf(stderr, "dicetower: cannot write the screenshot %s: %s\n", path.c_str(),
                 error.c_str());
    return false;
}

}  // namespace

int RunWithDisplay(const LaunchOptions& options, engine::Runtime& runtime, Autoplayer* player) {
    engine::DisplayConfig config;
    config.offscreen = options.display == DisplayMode::Offscreen;
    config.width = std::max(1, options.width);
    config.height = std::max(1, options.height);
    config.fullscreen = options.fullscreen && !config.offscreen;
    // Multisampling costs a software rasteriser dearly at start-up and per frame; offscreen
    // pictures (screenshots, tests) go without it, and so does a window on one unless asked.
    config.msaaSamples = config.offscreen ? 0 : options.msaa.value_or(4);
    config.noMsaaOnSoftware = !options.msaa;
    std::string error;
    std::unique_ptr<engine::SdlDisplay> display = engine::SdlDisplay::Open(config, &error);
    if (!display) {
        std::fprintf(stderr, "dicetower: cannot open the display: %s\n", error.c_str());
        engine::AppEvents::EmitQuit();
        return 1;
    }
    if (!config.offscreen) {
        if (std::optional<engine::Image> icon = ReadWindowIcon(WindowIconFile()))
            display->SetIcon(*icon);
    }
    engine::SdlEventPump events(*display);
    // A window plays haptics on the device's motor, while the display (and SDL) is open.
    struct HapticsForTheWindow {
        explicit HapticsForTheWindow(bool on) {
            if (on) engine::Haptics::SetBackend(std::make_unique<engine::SdlHapticsBackend>());
        }
        ~HapticsForTheWindow() { engine::Haptics::SetBackend(nullptr); }
    } haptics(!config.offscreen);
    // And its sounds on the default audio device, opened once the first frame is on screen:
    // with no device SDL waits a tenth of a second for its hotplug thread, and the picture
    // must not. Offscreen pictures are silent.
    struct AudioForTheWindow {
        void Open() {
            if (opened) return;
            opened = true;
            std::string why;
            if (auto device = engine::SdlAudioBackend::Open(&why))
                engine::Audio::SetBackend(std::move(device));
            else
                engine::Log::Info("no sound: " + why);
        }
        ~AudioForTheWindow() {
            if (opened) engine::Audio::SetBackend(nullptr);
        }
        bool opened = false;
    } audio;
    engine::Renderer& renderer = PrepareDisplay(runtime);
    // A window plays from the keyboard too; the designer's tool keys only when asked for.
    if (!config.offscreen) {
        engine::GameObject* keys = runtime.scene().CreateGameObject("Keyboard");
        auto* focus = keys->AddComponent<KeyboardFocus>();
        SDL_Window* window = display->window();
        focus->toggleFullscreen = [window] {
            const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
            SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        };
        if (options.designer) {
            AddDesignerKeys(*focus);
            keys->AddComponent<AssetReload>();
        }
    }

    // A HiDPI window draws more pixels than it has points.
    auto pixelRatio = [&display] {
        const int points = display->windowHeight();
        return points > 0 ? static_cast<float>(display->drawableHeight()) / points : 1.0f;
    };
    int status = 0;
    if (config.offscreen) {
        int frames = std::max(
            1, options.frames.value_or(player ? kAutoplayFrameCap : kDefaultOffscreenFrames));
        int drawn = 0;
        for (; drawn < frames && events.Pump(); ++drawn) {
            if (player) {
                if (player->Done()) break;
                player->Tick();
            }
            StepDisplayFrame(runtime, renderer, display->drawableWidth(), display->drawableHeight(),
                             engine::Runtime::kDefaultStep, pixelRatio());
            if (drawn + 1 == frames && options.screenshot &&
                !WriteScreenshot(renderer, *options.screenshot))
                status = 1;
            display->Present();
        }
        if (drawn < frames && options.screenshot && !player) {
            std::fprintf(stderr, "dicetower: stopped after %d of %d frames; no screenshot\n", drawn,
                         frames);
            status = 1;
        }
    } else {
        Uint64 frequency = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        int frame = 0;
        while (events.Pump()) {
            if (events.paused()) {
                // Minimised or in the background: no frames, and no time passes for the game.
                events.Wait(100);
                last = SDL_GetPerformanceCounter();
                continue;
            }
            if (player) {
                if (player->Done()) break;
                player->Tick();
            }
            Uint64 now = SDL_GetPerformanceCounter();
            float seconds = static_cast<float>(now - last) / static_cast<float>(frequency);
            last = now;
            StepDisplayFrame(runtime, renderer, display->drawableWidth(), display->drawableHeight(),
                             seconds, pixelRatio());
            bool lastFrame = options.frames && ++frame >= *options.frames;
            if (lastFrame && options.screenshot && !WriteScreenshot(renderer, *options.screenshot))
                status = 1;
            display->Present();
            if (lastFrame) break;
            if (!audio.opened) {
                audio.Open();
                last = SDL_GetPerformanceCounter();  // the wait is no time of the game's
            }
            if (!display->vsyncActive() && runtime.targetFrameRate() > 0) {
                // No vsync: pace to the frame rate the game asked for.
                double target = 1.0 / runtime.targetFrameRate();
                double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
                if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
            }
        }
    }
    if (!renderer.error().empty()) status = 1;  // logged when it happened
    renderer.Shutdown();
    engine::AppEvents::EmitQuit();
    return status;
}

}  // namespace app
