/*
 * Drains SDL's event queue and acts on each event by type: positions become bottom-left drawable
 * pixels for the pointer tracker, key presses are pushed by name, and lifecycle events change the
 * pause or quit state. Pump and Wait both go through Handle, so an event has the same effect
 * whichever call received it. The quit flag is not cleared here once set, so a quit that Wait
 * picks up is still reported by the next Pump.
 */
#include "engine/backends/sdl/sdl_event_pump.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/events/app_events.h"
#include "engine/platform/events/key_events.h"
#include "engine/platform/events/pointer_events.h"

namespace engine {

bool SdlEventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    return !quit_;
}

// Takes at most one event; others that arrived with it stay in SDL's queue for the next Pump.
void SdlEventPump::Wait(int milliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds)) Handle(event);
}

glm::vec2 MouseToPointer(int x, int y, glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    // With a window of 540x960 points on 1080x1920 pixels both scales are 2, so a click at (0, 0)
    // becomes (1, 1919): the added half aims at the middle of the point. The floor of 1 avoids
    // dividing by a zero window size.
    const float sx = static_cast<float>(drawablePixels.x) / std::max(1, windowPoints.x);
    const float sy = static_cast<float>(drawablePixels.y) / std::max(1, windowPoints.y);
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(drawablePixels.y) - (static_cast<float>(y) + 0.5f) * sy};
}

void SdlEventPump::SetPaused(bool paused) {
    // Minimising and going to the background can both report the same pause; only a change of
    // state releases pointers and is emitted.
    if (paused == paused_) return;
    paused_ = paused;
    // Nothing from before the pause replays after it, and nothing stays pressed: a finger that
    // lifted while we were away sends no up of its own.
    if (paused) pointers_.ReleaseAll();
    AppEvents::EmitPause(paused);
}

void SdlEventPump::Handle(const SDL_Event& event) {
    const float drawW = static_cast<float>(display_.drawableWidth());
    const float drawH = static_cast<float>(display_.drawableHeight());
    // Mouse coordinates are window points from the top left; pointer positions are drawable
    // pixels from the bottom left.
    auto fromMouse = [&](int x, int y) {
        return MouseToPointer(x, y, {display_.windowWidth(), display_.windowHeight()},
                              {display_.drawableWidth(), display_.drawableHeight()});
    };
    // SDL gives finger positions as fractions of the window, so the drawable size alone scales
    // them: (0.5, 0.25) on 1080x1920 pixels becomes (540, 1440).
    auto fromTouch = [&](float x, float y) { return glm::vec2(x * drawW, (1.0f - y) * drawH); };

    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a held key is pushed once.
            if (!event.key.repeat) KeyEvents::Push({SDL_GetKeyName(event.key.keysym.sym)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL makes from touches are skipped, since the finger cases already
            // deliver those touches.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            pointers_.Mouse(
                event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                fromMouse(event.button.x, event.button.y));
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            pointers_.Mouse(PointerPhase::Move, fromMouse(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            pointers_.Finger(event.type == SDL_FINGERDOWN   ? PointerPhase::Down
                             : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                          : PointerPhase::Move,
                             event.tfinger.fingerId, fromTouch(event.tfinger.x, event.tfinger.y));
            break;
        default:
            break;
    }
}

}  // namespace engine
