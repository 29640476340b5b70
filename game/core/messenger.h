// Messenger<Args...>: the event bus facade for messages carrying Args (zero to three payload
// values, in catalogue order). All static; it only forwards to MessengerInternal. Handlers run
// synchronously in subscription order on a snapshot of the listener list, so broadcasts nest
// and a handler may subscribe or unsubscribe freely. Payloads are passed by value.
//   Messenger<bool>::AddListener(Message::LockInput, MakeCallback(this, &InputManager::LockInput));
//   Messenger<>::Broadcast(Message::OnHideDices);
#pragma once

#include <cassert>
#include <tuple>
#include <type_traits>
#include <utility>

#include "game/core/message.h"
#include "game/core/messenger_callback.h"
#include "game/core/messenger_internal.h"
#include "game/core/messenger_mode.h"

namespace game {

namespace detail {

// A callable taking one value: the result collector of a result broadcast.
template <class F>
concept ReturnCall =
    NonGenericCallable<F> && std::tuple_size_v<typename CallableTraits<std::decay_t<F>>::Params>
== 1;

template <class F>
using ReturnCallValue =
    std::decay_t<std::tuple_element_t<0, typename CallableTraits<std::decay_t<F>>::Params>>;

// A callback whose receiver has been freed was never unsubscribed: our own bug. Debug builds
// stop here; release builds skip the call rather than run a handler on freed memory.
inline bool ShouldInvoke(const AnyCallback& callback) {
    bool alive = callback.ReceiverAlive();
    assert(alive && "a bus listener's receiver was freed without unsubscribing");
    return alive;
}

}  // namespace detail

template <class... Args>
class Messenger {
    static_assert(sizeof...(Args) <= 3, "a message carries at most three payload values");
    static_assert((std::is_same_v<Args, std::decay_t<Args>> && ...),
                  "payload types are plain value types (no const, no references)");

  public:
    static void AddListener(Message eventType, Callback<Args...> handler) {
        MessengerInternal::AddListener(eventType, std::move(handler));
    }
    template <class TReturn>
    static void AddListener(Message eventType, ResultCallback<TReturn, Args...> handler) {
        MessengerInternal::AddListener(eventType, std::move(handler));
    }

    static void RemoveListener(Message eventType, const Callback<Args...>& handler) {
        MessengerInternal::RemoveListener(eventType, handler);
    }
    template <class TReturn>
    static void RemoveListener(Message eventType, const ResultCallback<TReturn, Args...>& handler) {
        MessengerInternal::RemoveListener(eventType, handler);
    }

    static void Broadcast(Message eventType, Args... args) {
        Broadcast(eventType, std::move(args)..., MessengerInternal::DEFAULT_MODE);
    }
    static void Broadcast(Message eventType, Args... args, MessengerMode mode) {
        MessengerInternal::OnBroadcasting(eventType, mode);
        const auto invocationList =
            MessengerInternal::GetInvocationList<Callback<Args...>>(eventType);
        for (const auto& callback : invocationList)
            if (detail::ShouldInvoke(callback)) callback(args...);
    }

    // Result form: each listener returns a TReturn (the type that returnCall takes), and
    // returnCall gets it right after that listener ran.
    template <detail::ReturnCall F>
    static void Broadcast(Message eventType, Args... args, F&& returnCall) {
        Broadcast(eventType, std::move(args)..., std::forward<F>(returnCall),
                  MessengerInternal::DEFAULT_MODE);
    }
    template <detail::ReturnCall F>
    static void Broadcast(Message eventType, Args... args, F&& returnCall, MessengerMode mode) {
        using TReturn = detail::ReturnCallValue<F>;
        MessengerInternal::OnBroadcasting(eventType, mode);
        const auto invocationList =
            MessengerInternal::GetInvocationList<ResultCallback<TReturn, Args...>>(eventType);
        for (const auto& callback : invocationList)
            if (detail::ShouldInvoke(callback)) returnCall(callback(args...));
    }
};

}  // namespace game
