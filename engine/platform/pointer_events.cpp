/*
 * Collects pointer events in one process-wide queue, in the order pushed, until TakeAll hands them
 * over or Clear drops them.
 */
#include "engine/platform/pointer_events.h"

#include <utility>

namespace engine {

namespace {
std::vector<PointerEvent>& Queue() {
    static std::vector<PointerEvent> queue;
    return queue;
}
}  // namespace

void PointerEvents::Push(const PointerEvent& event) {
    Queue().push_back(event);
}

std::vector<PointerEvent> PointerEvents::TakeAll() {
    std::vector<PointerEvent> events;
    // Swapping with an empty list empties the queue without copying events.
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
