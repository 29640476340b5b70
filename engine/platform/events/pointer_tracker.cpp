/*
 * Turns a backend's finger and mouse reports into PointerEvents with stable ids. Finger and Mouse
 * filter reports that don't fit the current state, then hand the rest to Emit, which queues the
 * event and updates held_. ReleaseAll walks held_ to end every press at once.
 */
#include "engine/platform/events/pointer_tracker.h"

#include <algorithm>

namespace engine {

void PointerTracker::Emit(const PointerEvent& event) {
    PointerEvents::Push(event);
    // Source and id together form the key, since the mouse and a finger can both be pointer 0.
    std::erase_if(held_, [&](const PointerEvent& e) {
        return e.source == event.source && e.pointerId == event.pointerId;
    });
    if (event.phase != PointerPhase::Up) held_.push_back(event);
}

void PointerTracker::Finger(PointerPhase phase, int64_t finger, glm::vec2 at) {
    auto known = std::find_if(fingers_.begin(), fingers_.end(),
                              [&](const auto& f) { return f.first == finger; });
    int index = known != fingers_.end() ? known->second : -1;
    if (index < 0) {
        if (phase != PointerPhase::Down) return;
        // With ids 0 and 2 in use, the search stops at 1.
        index = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const auto& f) { return f.second == index; }))
            ++index;
        fingers_.emplace_back(finger, index);
    }
    Emit({phase, at, index, PointerSource::Touch});
    if (phase == PointerPhase::Up)
        std::erase_if(fingers_, [&](const auto& f) { return f.first == finger; });
}

void PointerTracker::Mouse(PointerPhase phase, glm::vec2 at) {
    if (phase == PointerPhase::Move) {
        if (!mouse_down_) return;
    } else {
        const bool down = phase == PointerPhase::Down;
        if (down == mouse_down_) return;
        mouse_down_ = down;
    }
    Emit({phase, at, 0, PointerSource::Mouse});
}

void PointerTracker::ReleaseAll() {
    PointerEvents::Clear();
    for (PointerEvent release : held_) {
        // The copy keeps the last position, so the release lands where the pointer was.
        release.phase = PointerPhase::Up;
        PointerEvents::Push(release);
    }
    held_.clear();
    fingers_.clear();
    mouse_down_ = false;
}

}  // namespace engine
