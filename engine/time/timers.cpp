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
    std::vector<std::function<void()>> due;
    for (Timer& t : timers_) {
        t.remaining -= t.unscaled ? unscaledDelta : scaledDelta;
        if (t.has_owner && t.owner.IsGone()) t.callback = nullptr;
        if (t.remaining <= 1e-6f && t.callback) due.push_back(std::move(t.callback));
    }
    std::erase_if(timers_, [](const Timer& t) { return !t.callback; });
    for (auto& callback : due) callback();  // callbacks may add timers
}

}  // namespace engine
