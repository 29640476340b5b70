// BusSubscriptions: the bus subscriptions of one component, made in its OnEnable with Add and
// all ended in its OnDisable with Clear (last made first). A member of the component, so none
// of them outlives it: whatever is left ends with it.
#pragma once

#include <vector>

#include "game/core/bus.h"
#include "game/core/message.h"
#include "game/core/subscription.h"

namespace game {

class BusSubscriptions {
  public:
    BusSubscriptions() = default;
    BusSubscriptions(const BusSubscriptions&) = delete;
    BusSubscriptions& operator=(const BusSubscriptions&) = delete;
    ~BusSubscriptions() { Clear(); }

    // Subscribes `receiver`'s `method` to M; the method takes M's payload types.
    template <Message M, class Receiver, class Method>
    void Add(Receiver* receiver, Method method) {
        made_.push_back(Bus<M>::Subscribe(receiver, method));
    }

    void Clear() {
        while (!made_.empty()) made_.pop_back();
    }

    bool empty() const { return made_.empty(); }

  private:
    std::vector<Subscription> made_;
};

}  // namespace game
