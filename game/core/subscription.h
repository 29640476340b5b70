// Subscription: one handler's place on the bus, made by Bus<M>::Subscribe and ended when the
// Subscription is reset or destroyed. Move-only. A component keeps its subscriptions as members
// (see BusSubscriptions) and resets them in OnDisable, so none outlives its receiver; one that
// outlives its world's bus ends quietly.
#pragma once

#include <memory>
#include <utility>

#include "game/core/message.h"
#include "game/core/messenger_callback.h"
#include "game/core/messenger_internal.h"

namespace game {

namespace detail {
template <Message M, class P>
class TypedBus;
}

class Subscription {
  public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept
        : table_(std::move(other.table_)),
          message_(other.message_),
          callback_(std::exchange(other.callback_, AnyCallback())) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            table_ = std::move(other.table_);
            message_ = other.message_;
            callback_ = std::exchange(other.callback_, AnyCallback());
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Takes the handler off the bus now; nothing when already ended or moved from.
    void Reset() noexcept {
        if (!callback_) return;
        MessengerInternal::Unsubscribe(table_, message_, callback_);
        callback_ = AnyCallback();
        table_.reset();
    }
    // Still on the bus (not reset, not moved from).
    explicit operator bool() const { return static_cast<bool>(callback_); }

  private:
    template <Message, class>
    friend class detail::TypedBus;
    Subscription(Message message, AnyCallback callback)
        : table_(MessengerInternal::CurrentTable()),
          message_(message),
          callback_(std::move(callback)) {}

    std::weak_ptr<MessengerInternal::EventTable> table_;
    Message message_ = Message::OnUpdateInput;
    AnyCallback callback_;
};

}  // namespace game
