/*
 * Queues key events in the current world until TakeAll hands them over, oldest first.
 */
#include "engine/platform/events/key_events.h"

#include <utility>

#include "engine/platform/system/world.h"

namespace engine {

namespace {
struct KeyQueue {
    std::vector<KeyEvent> events;
};
}  // namespace

void KeyEvents::Push(KeyEvent event) {
    auto& events = World::Current().Get<KeyQueue>().events;
    // A full queue drops its oldest event to make room for the newest.
    if (events.size() >= kMaxQueued) events.erase(events.begin());
    events.push_back(std::move(event));
}

std::vector<KeyEvent> KeyEvents::TakeAll() {
    std::vector<KeyEvent> taken;
    // The swap leaves the queue empty without copying events.
    taken.swap(World::Current().Get<KeyQueue>().events);
    return taken;
}

}  // namespace engine
