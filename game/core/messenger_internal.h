// MessengerInternal: the static core of the event bus. It owns the listener table (one list of
// callbacks of one signature per message) and every check; the Messenger facades forward to it.
// Each world (each runtime, see engine/platform/system/world.h) has its own table, created empty on
// first use; entries come and go with subscriptions. Main thread only, no locks.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/message.h"
#include "game/core/messenger_callback.h"
#include "game/core/messenger_mode.h"

namespace game {

class MessengerInternal {
  public:
    // Misuse while adding or removing a listener.
    class ListenerException : public std::runtime_error {
      public:
        explicit ListenerException(const std::string& message) : std::runtime_error(message) {}
    };
    // Misuse while broadcasting.
    class BroadcastException : public std::runtime_error {
      public:
        explicit BroadcastException(const std::string& message) : std::runtime_error(message) {}
    };

    using ListenerList = std::vector<AnyCallback>;  // in subscription order
    using EventTable = std::map<Message, ListenerList>;

    // The listener table. Tests read it (and may plant entries); game code goes through the
    // calls below.
    static EventTable& eventTable();
    // The current world's table, for a subscription to find again when it ends (null once that
    // world is gone).
    static std::weak_ptr<EventTable> CurrentTable();
    // Removes the last entry equal to `handler` from `table`, if both are still there; never
    // throws (subscriptions end in destructors).
    static void Unsubscribe(const std::weak_ptr<EventTable>& table, Message eventType,
                            const AnyCallback& handler) noexcept;

    // Mode of every broadcast that names none.
    static inline MessengerMode DEFAULT_MODE = MessengerMode::DONT_REQUIRE_LISTENER;

    static void AddListener(Message eventType, AnyCallback callback);
    static void RemoveListener(Message eventType, const AnyCallback& handler);

    // A snapshot of the message's listeners as callbacks of type T; empty when the message has
    // no entry. Throws BroadcastException when a listener has another signature.
    template <class T>
    static std::vector<T> GetInvocationList(Message eventType);

    static void OnListenerAdding(Message eventType, const AnyCallback& listenerBeingAdded);
    static void OnListenerRemoving(Message eventType, const AnyCallback& listenerBeingRemoved);
    static void OnListenerRemoved(Message eventType);
    static void OnBroadcasting(Message eventType, MessengerMode mode);
    static BroadcastException CreateBroadcastSignatureException(Message eventType);

    // Callbacks in the whole table / under one message (tests and leak checks).
    static size_t ListenerCount();
    static size_t ListenerCount(Message eventType);
    // Subscriptions still held when their world was torn down, summed over the process since
    // the last reset (leak checks).
    static size_t ListenersLeftAtTeardown();
    static void ResetListenersLeftAtTeardown();
};

template <class T>
std::vector<T> MessengerInternal::GetInvocationList(Message eventType) {
    std::vector<T> invocationList;
    const EventTable& table = eventTable();
    auto entry = table.find(eventType);
    if (entry == table.end()) return invocationList;
    invocationList.reserve(entry->second.size());
    for (const AnyCallback& callback : entry->second) {
        if (!callback.Is<T>()) throw CreateBroadcastSignatureException(eventType);
        invocationList.push_back(callback.As<T>());
    }
    return invocationList;
}

}  // namespace game
