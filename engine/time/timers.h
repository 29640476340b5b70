// Timers: engine timers that call back after a number of seconds, on scaled or unscaled
// time. A timer whose owner is gone (or destroyed this frame) is dropped without firing.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class Timers {
  public:
    using Id = unsigned long;
    Id After(float seconds, std::function<void()> callback, bool unscaled = false);
    // Owned: dropped once `owner` is gone (a null or already freed owner never fires).
    Id After(float seconds, std::function<void()> callback, Ref<Object> owner,
             bool unscaled = false);
    void Cancel(Id id);
    void Step(float scaledDelta, float unscaledDelta);
    void Clear() { timers_.clear(); }
    size_t count() const { return timers_.size(); }

  private:
    struct Timer {
        Id id;
        float remaining;
        bool unscaled;
        bool has_owner;
        Ref<Object> owner;
        std::function<void()> callback;
    };
    std::vector<Timer> timers_;
    Id next_id_ = 1;
};

}  // namespace engine
