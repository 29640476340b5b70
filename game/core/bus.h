// Bus<M>: the event bus for message M, typed by its row in MessagePayload. All static.
// Broadcast takes exactly M's payload types; Subscribe binds a handler whose parameters are
// those types (by value or const reference) and returns the Subscription that keeps it there.
// Handlers run synchronously in subscription order on a snapshot of the listener list, so
// broadcasts nest and a handler may subscribe or unsubscribe freely. Payloads go by value.
//   Bus<Message::OnHideDices>::Broadcast();
//   lock_ = Bus<Message::LockInput>::Subscribe(this, &InputManager::LockInput);
#pragma once

#include <cassert>
#include <type_traits>
#include <utility>

#include "game/core/message.h"
#include "game/core/message_payload.h"
#include "game/core/messenger_callback.h"
#include "game/core/messenger_internal.h"
#include "game/core/messenger_mode.h"
#include "game/core/subscription.h"

namespace game {

namespace detail {

// A callback whose receiver has been freed was never unsubscribed: our own bug. Debug builds
// stop here; release builds skip the call rather than run a handler on freed memory.
inline bool ShouldInvoke(const AnyCallback& callback) {
    bool alive = callback.ReceiverAlive();
    assert(alive && "a bus listener's receiver was freed without unsubscribing");
    return alive;
}

// One body per payload signature, shared by the messages that carry it.
template <class... Args>
void BroadcastTo(Message eventType, MessengerMode mode, const Args&... args) {
    const MessengerInternal::ListenerList invocationList =
        MessengerInternal::GetInvocationList(eventType, mode);
    for (const AnyCallback& callback : invocationList)
        if (ShouldInvoke(callback)) Callback<Args...>::Call(callback, args...);
}

template <Message M, class P>
class TypedBus;

template <Message M, class... Args>
class TypedBus<M, Payload<Args...>> {
    static_assert(sizeof...(Args) <= 3, "a message carries at most three payload values");
    static_assert((std::is_same_v<Args, std::decay_t<Args>> && ...),
                  "payload types are plain value types (no const, no references)");

  public:
    using Handler = Callback<Args...>;

    static void Broadcast(Args... args) {
        BroadcastTo(M, MessengerInternal::DEFAULT_MODE, args...);
    }
    static void Broadcast(Args... args, MessengerMode mode) { BroadcastTo(M, mode, args...); }

    // `receiver`'s `method` until the returned Subscription ends.
    template <class Receiver, class C, class... P>
    requires(std::is_same_v<Args, std::decay_t<P>>&&...) [[nodiscard]] static Subscription
        Subscribe(Receiver* receiver, void (C::*method)(P...)) {
        return Subscribe(MakeCallback(receiver, method));
    }
    [[nodiscard]] static Subscription Subscribe(Handler handler) {
        AddListener(handler);
        return Subscription(M, std::move(handler));
    }

    // Unscoped forms: the caller removes exactly what it added (tests, tools).
    static void AddListener(Handler handler) {
        MessengerInternal::AddListener(M, std::move(handler));
    }
    static void RemoveListener(const Handler& handler) {
        MessengerInternal::RemoveListener(M, handler);
    }
};

}  // namespace detail

template <Message M>
using Bus = detail::TypedBus<M, PayloadOf<M>>;

}  // namespace game
