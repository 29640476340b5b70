/*
 * Turns SDL events into the engine's pointer, key and pause events. Pump and Wait feed Handle,
 * which converts positions and sends pointer events through Emit. Emit queues the event and keeps
 * held_, the last event of each pointer still down, so that SetPaused can release those pointers.
 * fingers_ maps SDL finger ids to small indices and mouse_down_ keeps mouse presses and releases
 * paired; a pause resets all three.
 */
#include "engine/platform/sdl/sdl_event_pump.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/app_events.h"
#include "engine/platform/key_events.h"
#include "engine/platform/pointer_events.h"

namespace engine {

bool SdlEventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    return !quit_;
}

// Handles at most one event. Others stay queued for Pump, whose result also reports a quit seen
// here.
void SdlEventPump::Wait(int milliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds)) Handle(event);
}

// The half point aims at the middle of the mouse's point, and y is flipped. With a 400x300 window
// drawn at 800x600 pixels, (0, 0) gives (1, 599) and y = 299 gives 1. The max avoids a division by
// zero for an empty window.
glm::vec2 MouseToPointer(int x, int y, glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    const float sx = static_cast<float>(drawablePixels.x) / std::max(1, windowPoints.x);
    const float sy = static_cast<float>(drawablePixels.y) / std::max(1, windowPoints.y);
    return {(static_cast<float>(x) + 0.5f) * sx,
            static_cast<float>(drawablePixels.y) - (static_cast<float>(y) + 0.5f) * sy};
}

void SdlEventPump::SetPaused(bool paused) {
    // Minimising and entering the background may both report the same pause; only a real change
    // gets past here.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        // Nothing from before the pause replays after it, and nothing stays pressed: a finger
        // that lifted while we were away sends no up of its own.
        PointerEvents::Clear();
        // The releases are pushed after Clear, so that it does not drop them, and before
        // EmitPause. Each repeats the pointer's last event with the phase changed, so the pointer
        // lifts where it was last seen.
        for (PointerEvent release : held_) {
            release.phase = PointerPhase::Up;
            PointerEvents::Push(release);
        }
        held_.clear();
        // Later motion or up events of these fingers find no index and are ignored.
        fingers_.clear();
        mouse_down_ = false;
    }
    AppEvents::EmitPause(paused);
}

void SdlEventPump::Emit(const PointerEvent& event) {
    PointerEvents::Push(event);
    auto same = [&](const PointerEvent& e) {
        return e.source == event.source && e.pointerId == event.pointerId;
    };
    // Removing the old entry first keeps held_ to one entry per source and pointer id, with the
    // latest position. An Up only removes.
    std::erase_if(held_, same);
    if (event.phase != PointerPhase::Up) held_.push_back(event);
}

// A known finger keeps its index; a new one takes the lowest free index. With 0 and 1 down, if 0
// lifts, the next finger gets 0 again. Without `allocate`, an unknown finger gives -1.
int SdlEventPump::FingerIndex(int64_t finger, bool allocate) {
    for (const auto& [id, index] : fingers_)
        if (id == finger) return index;
    if (!allocate) return -1;
    int index = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second == index; }))
        ++index;
    fingers_.emplace_back(finger, index);
    return index;
}

void SdlEventPump::ReleaseFinger(int64_t finger) {
    std::erase_if(fingers_, [&](const auto& f) { return f.first == finger; });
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
    // SDL gives touches as fractions from the top left: y = 0.25 at a drawable height of 600
    // becomes 450.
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
            // Auto-repeat is skipped, so a held key is pushed once.
            if (!event.key.repeat) KeyEvents::Push({SDL_GetKeyName(event.key.keysym.sym)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Drops a button event that changes nothing, such as the up after a pause, whose
            // release SetPaused has already pushed.
            if (down == mouse_down_) break;
            mouse_down_ = down;
            Emit({down ? PointerPhase::Down : PointerPhase::Up,
                  fromMouse(event.button.x, event.button.y), 0, PointerSource::Mouse});
            break;
        }
        case SDL_MOUSEMOTION:
            // Motion counts only while the button is down, so hovering sends nothing.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouse_down_) break;
            Emit({PointerPhase::Move, fromMouse(event.motion.x, event.motion.y), 0,
                  PointerSource::Mouse});
            break;
        case SDL_FINGERDOWN: {
            int index = FingerIndex(event.tfinger.fingerId, true);
            Emit({PointerPhase::Down, fromTouch(event.tfinger.x, event.tfinger.y), index,
                  PointerSource::Touch});
            break;
        }
        case SDL_FINGERMOTION: {
            int index = FingerIndex(event.tfinger.fingerId, false);
            if (index < 0) break;
            Emit({PointerPhase::Move, fromTouch(event.tfinger.x, event.tfinger.y), index,
                  PointerSource::Touch});
            break;
        }
        case SDL_FINGERUP: {
            int index = FingerIndex(event.tfinger.fingerId, false);
            if (index < 0) break;
            Emit({PointerPhase::Up, fromTouch(event.tfinger.x, event.tfinger.y), index,
                  PointerSource::Touch});
            ReleaseFinger(event.tfinger.fingerId);
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
