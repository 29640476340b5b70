// BusSubscriptions: the bus subscriptions of one component, made in its OnEnable with Add and
// all removed in its OnDisable with Clear (last made first). It holds (message, callback)
// pairs only; the component stays the receiver and must Clear before it goes away. The pairs
// are untyped (the bus removes by value), so each subscription adds no code of its own.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/messenger.h"
#include "game/core/messenger_internal.h"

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
        made_.emplace_back(message, std::move(callback));
    }

    void Clear() {
        while (!made_.empty()) {
            auto [message, callback] = std::move(made_.back());
            made_.pop_back();
            MessengerInternal::RemoveListener(message, callback);
        }
    }

    bool empty() const { return made_.empty(); }

  private:
    std::vector<std::pair<Message, AnyCallback>> made_;
};

}  // namespace game
