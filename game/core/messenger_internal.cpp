/*
 * Keeps one table of callback lists per world, keyed by message, and adds to, removes from, counts
 * and copies those lists. A list appears with the first callback for its message and its entry
 * goes with the last, so the broadcast check need only look for the key. Subscriptions end through
 * a weak pointer to the table they joined, which may no longer be the current world's.
 */
#include "game/core/messenger_internal.h"

#include <atomic>
#include <numeric>
#include <utility>

#include "engine/platform/system/world.h"

namespace game {

namespace {

// One count for the whole process, outside any world, because it is raised while a world's table
// is being destroyed and read afterwards.
std::atomic<size_t>& leftAtTeardown() {
    static std::atomic<size_t> count{0};
    return count;
}

// One table per world. Whatever is still subscribed when its world goes is counted, so leak
// checks see subscriptions that outlived their scene.
struct BusTable {
    // Shared so that CurrentTable can hand out weak pointers: they expire with this owner, and a
    // late Unsubscribe then finds null instead of a dangling table.
    std::shared_ptr<MessengerInternal::EventTable> table =
        std::make_shared<MessengerInternal::EventTable>();
    // The body runs before the member is released, so the table can still be read here.
    ~BusTable() {
        for (const auto& [message, list] : *table) leftAtTeardown() += list.size();
    }
};

std::string Name(Message eventType) {
    return std::string(MessageName(eventType));
}

}  // namespace

MessengerInternal::EventTable& MessengerInternal::eventTable() {
    return *engine::World::Current().Get<BusTable>().table;
}

std::weak_ptr<MessengerInternal::EventTable> MessengerInternal::CurrentTable() {
    return engine::World::Current().Get<BusTable>().table;
}

void MessengerInternal::Unsubscribe(const std::weak_ptr<EventTable>& weakTable, Message eventType,
                                    const AnyCallback& handler) noexcept {
    // Holding the lock's result keeps the table alive until the end of this call.
    const std::shared_ptr<EventTable> table = weakTable.lock();
    if (!table) return;
    auto entry = table->find(eventType);
    if (entry == table->end()) return;
    ListenerList& list = entry->second;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it == handler) {
            // A reverse iterator's base() is one past its element, hence the step. In [A, B, A], a
            // match on the last A gives index 2, and [A, B] remains.
            list.erase(std::next(it).base());
            break;
        }
    }
    if (list.empty()) table->erase(entry);
}

size_t MessengerInternal::ListenersLeftAtTeardown() {
    return leftAtTeardown();
}

void MessengerInternal::ResetListenersLeftAtTeardown() {
    leftAtTeardown() = 0;
}

void MessengerInternal::AddListener(Message eventType, AnyCallback callback) {
    eventTable()[eventType].push_back(std::move(callback));
}

// Stricter than Unsubscribe: it throws when the message has no listeners at all. A handler missing
// from a non-empty list is passed over silently.
void MessengerInternal::RemoveListener(Message eventType, const AnyCallback& handler) {
    OnListenerRemoving(eventType);
    ListenerList& list = eventTable()[eventType];
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (*it == handler) {
            list.erase(std::next(it).base());
            // erase has invalidated the iterators, so the loop must stop here; a handler added
            // twice needs two removals.
            break;
        }
    }
    OnListenerRemoved(eventType);
}

MessengerInternal::ListenerList MessengerInternal::GetInvocationList(Message eventType,
                                                                     MessengerMode mode) {
    OnBroadcasting(eventType, mode);
    const EventTable& table = eventTable();
    auto entry = table.find(eventType);
    // Returns a copy, so callbacks that subscribe or unsubscribe while the caller walks it cannot
    // disturb the walk.
    return entry == table.end() ? ListenerList() : entry->second;
}

void MessengerInternal::OnListenerRemoving(Message eventType) {
    const EventTable& table = eventTable();
    auto entry = table.find(eventType);
    if (entry == table.end()) {
        throw ListenerException("Attempting to remove listener for type " + Name(eventType) +
                                " but Messenger doesn't know about this event type.");
    }
    if (entry->second.empty()) {
        throw ListenerException("Attempting to remove listener with for event type " +
                                Name(eventType) + " but current listener is null.");
    }
}

void MessengerInternal::OnListenerRemoved(Message eventType) {
    EventTable& table = eventTable();
    auto entry = table.find(eventType);
    if (entry != table.end() && entry->second.empty()) table.erase(entry);
}

void MessengerInternal::OnBroadcasting(Message eventType, MessengerMode mode) {
    if (mode == MessengerMode::REQUIRE_LISTENER && !eventTable().contains(eventType)) {
        throw BroadcastException("Broadcasting message " + Name(eventType) +
                                 " but no listener found.");
    }
}

size_t MessengerInternal::ListenerCount() {
    const EventTable& table = eventTable();
    return std::accumulate(table.begin(), table.end(), size_t{0},
                           [](size_t sum, const auto& entry) { return sum + entry.second.size(); });
}

size_t MessengerInternal::ListenerCount(Message eventType) {
    const EventTable& table = eventTable();
    auto entry = table.find(eventType);
    return entry == table.end() ? 0 : entry->second.size();
}

}  // namespace game
