#include "engine/platform/events/pointer_events.h"

#include <algorithm>
#include <utility>

#include "engine/platform/system/world.h"

namespace engine {

namespace {
struct PointerQueue {
    std::vector<PointerEvent> events;
};
std::vector<PointerEvent>& Queue() {
    return World::Current().Get<PointerQueue>().events;
}
}  // namespace

void PointerEvents::Push(const PointerEvent& event) {
    // Bounded while nothing takes the events: the oldest move goes first, presses and
    // releases stay as long as they can.
    std::vector<PointerEvent>& queue = Queue();
    if (queue.size() >= kMaxQueued) {
        auto move = std::find_if(queue.begin(), queue.end(), [](const PointerEvent& e) {
            return e.phase == PointerPhase::Move;
        });
        queue.erase(move != queue.end() ? move : queue.begin());
    }
    queue.push_back(event);
}

std::vector<PointerEvent> PointerEvents::TakeAll() {
    std::vector<PointerEvent> events;
    events.swap(Queue());
    return events;
}

bool PointerEvents::Empty() {
    return Queue().empty();
}
void PointerEvents::Clear() {
    Queue().clear();
}

}  // namespace engine
