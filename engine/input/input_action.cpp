#include "engine/input/input_action.h"

#include <algorithm>

namespace engine {

InputAction::HandlerId InputAction::AddStarted(Handler handler) {
    started_.emplace_back(next_id_, std::move(handler));
    return next_id_++;
}

InputAction::HandlerId InputAction::AddCanceled(Handler handler) {
    canceled_.emplace_back(next_id_, std::move(handler));
    return next_id_++;
}

void InputAction::RemoveHandler(HandlerId id) {
    std::erase_if(started_, [&](const auto& e) { return e.first == id; });
    std::erase_if(canceled_, [&](const auto& e) { return e.first == id; });
}

void InputAction::SetEnabled(bool enabled) {
    enabled_ = enabled;
    // A press held while the set is switched off is forgotten, not released later.
    if (!enabled) pressed_ = false;
}

void InputAction::Press() {
    if (!enabled_ || pressed_) return;
    pressed_ = true;
    Run(started_);
}

void InputAction::Release() {
    if (!enabled_ || !pressed_) return;
    pressed_ = false;
    Run(canceled_);
}

void InputAction::Run(const std::vector<std::pair<HandlerId, Handler>>& list) {
    // A snapshot: handlers may attach, remove or switch the set off while we run.
    auto snapshot = list;
    for (auto& [id, handler] : snapshot) {
        const HandlerId attached = id;  // the web build's clang 14 cannot capture a binding
        bool stillAttached = std::any_of(list.begin(), list.end(),
                                         [&](const auto& e) { return e.first == attached; });
        if (stillAttached) handler(*this);
    }
}

}  // namespace engine
