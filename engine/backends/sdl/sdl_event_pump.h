// SdlEventPump: turns SDL's events into the engine's: left mouse button and touch fingers into
// PointerEvents (pixels from the bottom left of the drawable area), key presses into KeyEvents,
// minimise / background and restore into AppEvents pauses, and a closed window into a quit
// request. Lives beside the SdlDisplay whose window it reads.
#pragma once

#include <glm/vec2.hpp>

#include "engine/platform/events/pointer_events.h"
#include "engine/platform/events/pointer_tracker.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/backends/sdl/sdl_display.h"

union SDL_Event;

namespace engine {

// A mouse position in window points from the top left as a pointer position: drawable pixels
// from the bottom left (HiDPI windows have more pixels than points).
glm::vec2 MouseToPointer(int x, int y, glm::ivec2 windowPoints, glm::ivec2 drawablePixels);

class SdlEventPump {
  public:
    explicit SdlEventPump(const SdlDisplay& display) : display_(display) {}

    // Handles every pending event. Returns false once quitting was asked for.
    bool Pump();
    // Handles one event (also the way tests feed events in).
    void Handle(const SDL_Event& event);
    // Sleeps until an event arrives or `milliseconds` pass.
    void Wait(int milliseconds);

    bool paused() const { return paused_; }
    bool quitRequested() const { return quit_; }

  private:
    void SetPaused(bool paused);

    const SdlDisplay& display_;
    bool paused_ = false;
    bool quit_ = false;
    PointerTracker pointers_;
};

}  // namespace engine
