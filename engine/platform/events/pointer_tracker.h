// PointerTracker: what a display backend keeps of the pointers that are down, so the SDL pump
// and the browser's input share one account: each finger's pointer id (the lowest free one,
// from its press), the left mouse button, and the last event of each held pointer, so that a
// pause (a minimised window, a hidden page) can release them all once.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <utility>
#include <vector>

#include "engine/platform/events/pointer_events.h"

namespace engine {

class PointerTracker {
  public:
    // A finger pressed, moved or lifted at `at`. A finger not seen pressing since the last
    // release of everything is ignored: its release was already sent.
    void Finger(PointerPhase phase, int64_t finger, glm::vec2 at);
    // The left mouse button pressed or released, or the mouse moved (counted while it is down).
    void Mouse(PointerPhase phase, glm::vec2 at);
    // Drops what is queued and queues one release for every held pointer, then forgets them.
    void ReleaseAll();

  private:
    void Emit(const PointerEvent& event);

    bool mouse_down_ = false;
    std::vector<std::pair<int64_t, int>> fingers_;  // the backend's finger id, pointer id
    std::vector<PointerEvent> held_;                // last event of each pointer that is down
};

}  // namespace engine
