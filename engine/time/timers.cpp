/*
 * Counts timers down and calls back those that run out. Step first ages the whole list and notes
 * the ids that are due, then fires them by id. Callbacks may therefore change the list mid-step; a
 * timer added by one waits for the next Step.
 */
#include "engine/time/timers.h"

#include <algorithm>

namespace engine {

Timers::Id Timers::After(float seconds, std::function<void()> callback, bool unscaled) {
    Id id = next_id_++;
    timers_.push_back({id, seconds, unscaled, false, {}, std::move(callback)});
    return id;
}

Timers::Id Timers::After(float seconds, std::function<void()> callback, Ref<Object> owner,
                         bool unscaled) {
    Id id = next_id_++;
    timers_.push_back({id, seconds, unscaled, true, std::move(owner), std::move(callback)});
    return id;
}

void Timers::Cancel(Id id) {
    std::erase_if(timers_, [&](const Timer& t) { return t.id == id; });
}

void Timers::Step(float scaledDelta, float unscaledDelta) {
    std::vector<Id> due;
    for (Timer& t : timers_) {
        t.remaining -= t.unscaled ? unscaledDelta : scaledDelta;
        // The slack absorbs rounding: a remainder of 0.0000005 s fires now rather than a frame
        // later.
        if (t.remaining <= 1e-6f) due.push_back(t.id);
    }
    // Each call may cancel timers, destroy owners or add timers: look every due one up again.
    for (Id id : due) {
        auto it = std::find_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.id == id; });
        if (it == timers_.end()) continue;
        // Taken out and erased before the call, so the callback may grow the list or cancel its
        // own id.
        std::function<void()> callback = std::move(it->callback);
        bool fire = !(it->has_owner && it->owner.IsGone());
        timers_.erase(it);
        if (fire && callback) callback();
    }
    std::erase_if(timers_, [](const Timer& t) { return t.has_owner && !t.owner; });
}

}  // namespace engine
