// MessengerInternal: the core of the event bus. It owns the listener table (one list of
// callbacks per message, all of that message's payload types) and the checks that remain at
// run time; Bus<M> forwards to it. Each world (each runtime, see engine/platform/system/world.h)
// has its own table, created empty on first use; entries come and go with subscriptions. Main
// thread only, no locks.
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

    // The listener table. Tests read it (and may plant empty entries); game code goes through
    // Bus<M>.
    static EventTable& eventTable();
    // The current world's table, for a subscription to find again when it ends (null once that
    // world is gone).
    static std::weak_ptr<EventTable> CurrentTable();

    // Mode of every broadcast that names none.
    static inline MessengerMode DEFAULT_MODE = MessengerMode::DONT_REQUIRE_LISTENER;

    // The callback's payload types are the message's: Bus<M> is the only caller.
    static void AddListener(Message eventType, AnyCallback callback);
    static void RemoveListener(Message eventType, const AnyCallback& handler);
    // Removes the last entry equal to `handler` from `table`, if both are still there; never
    // throws (subscriptions end in destructors).
    static void Unsubscribe(const std::weak_ptr<EventTable>& table, Message eventType,
                            const AnyCallback& handler) noexcept;

    // A snapshot of the message's listeners, in subscription order; empty when it has no entry.
    // Throws BroadcastException when `mode` requires a listener and there is none.
    static ListenerList GetInvocationList(Message eventType, MessengerMode mode);

    static void OnListenerRemoving(Message eventType);
    static void OnListenerRemoved(Message eventType);
    static void OnBroadcasting(Message eventType, MessengerMode mode);

    // Callbacks in the whole table / under one message (tests and leak checks).
    static size_t ListenerCount();
    static size_t ListenerCount(Message eventType);
    // Subscriptions still held when their world was torn down, summed over the process since
    // the last reset (leak checks).
    static size_t ListenersLeftAtTeardown();
    static void ResetListenersLeftAtTeardown();
};

}  // namespace game
