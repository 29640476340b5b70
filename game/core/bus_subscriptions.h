// BusSubscriptions: the bus subscriptions of one component, made in its OnEnable with Add and
// all removed in its OnDisable with Clear (last made first). It holds (message, callback)
// pairs only; the component stays the receiver and must Clear before it goes away.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/messenger.h"

namespace game {

class BusSubscriptions {
  public:
    BusSubscriptions() = default;
    BusSubscriptions(const BusSubscriptions&) = delete;
    BusSubscriptions& operator=(const BusSubscriptions&) = delete;

    // Subscribes `receiver`'s `method` to `message`, with the method's payload types.
    template <class Receiver, class C, class... P>
    void Add(Message message, Receiver* receiver, void (C::*method)(P...)) {
        using Bus = Messenger<std::decay_t<P>...>;
        auto callback = MakeCallback(receiver, method);
        Bus::AddListener(message, callback);
        removers_.push_back([message, callback] { Bus::RemoveListener(message, callback); });
    }

    void Clear() {
        while (!removers_.empty()) {
            std::function<void()> remove = std::move(removers_.back());
            removers_.pop_back();
            remove();
        }
    }

    bool empty() const { return removers_.empty(); }

  private:
    std::vector<std::function<void()>> removers_;
};

}  // namespace game
