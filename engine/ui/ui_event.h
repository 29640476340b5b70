// UiEvent: a list of actions raised together (a button's click, a screen's designer events).
// Raising runs a snapshot of the list in the order the actions were added, so an action may
// add or remove actions, or destroy the event's owner, without upsetting the current round.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class UiEvent {
  public:
    using Action = std::function<void()>;

    void AddListener(Action action) { actions_.push_back(std::move(action)); }
    void RemoveAllListeners() { actions_.clear(); }
    size_t listenerCount() const { return actions_.size(); }
    void Invoke() const {
        std::vector<Action> snapshot = actions_;
        for (const Action& a : snapshot)
            if (a) a();
    }

  private:
    std::vector<Action> actions_;
};

// An action that calls `owner`'s `method` while the owner lives: it holds a Ref, never a raw
// pointer, so an event that outlives its listener's owner raises nothing.
template <class C>
UiEvent::Action CallWhileAlive(C* owner, void (C::*method)()) {
    return [self = Ref<C>(owner), method] {
        if (C* o = self.get()) (o->*method)();
    };
}

}  // namespace engine
