// Callbacks of the event bus: a handler taking Args... bound to its receiver. A callback is a
// cheap shared handle; it records its (receiver, handler) identity, and two callbacks are equal
// when both match. It does not own its receiver: the receiver unsubscribes before it goes away.
// MakeCallback builds one from a member function, or from a receiver, a key naming the handler,
// and any callable (lambdas in tests and tools).
#pragma once

#include <cassert>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/scene/object.h"

namespace game {

namespace detail {

// Identity of a receiver: the address of the complete object, so that a receiver reached
// through different base classes is still one receiver. Build callbacks outside constructors
// and destructors, where the complete object is not yet (or no longer) there.
// (A cast to void* reads the object's offset from its vtable; it needs no RTTI.)
template <class Receiver>
const void* ReceiverIdentity(Receiver* receiver) {
    if constexpr (std::is_polymorphic_v<Receiver>)
        return dynamic_cast<const void*>(static_cast<const Receiver*>(receiver));
    else
        return static_cast<const void*>(receiver);
}

// Untyped part of every callback: who receives it and whether that receiver still exists.
class CallbackCore {
  public:
    virtual ~CallbackCore() = default;

    const void* receiver() const { return receiver_; }
    // False once a receiver that is a scene object has been freed; always true otherwise.
    bool ReceiverAlive() const { return !tracked_ || static_cast<bool>(lifetime_); }
    // Same handler on the same receiver (both callbacks already take the same payload types).
    bool SameTarget(const CallbackCore& other) const {
        return receiver_ == other.receiver_ && handler_ == other.handler_ && SameHandler(other);
    }

  protected:
    // How the handler is held; SameHandler is asked only of two callbacks of one kind.
    enum class Handler : unsigned char { Member, Keyed };
    template <class Receiver>
    CallbackCore(Receiver* receiver, Handler handler)
        : receiver_(ReceiverIdentity(receiver)), handler_(handler) {
        if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<Receiver>>) {
            tracked_ = receiver != nullptr;
            lifetime_ = engine::Ref<const engine::Object>(receiver);
        }
    }
    virtual bool SameHandler(const CallbackCore& other) const = 0;

  private:
    const void* receiver_;
    Handler handler_;
    bool tracked_ = false;
    engine::Ref<const engine::Object> lifetime_;
};

template <class... Args>
class Invoker : public CallbackCore {
  public:
    using CallbackCore::CallbackCore;
    virtual void Invoke(const Args&... args) const = 0;
};

// A member function of some class, called through a plain function made for its class and
// pointer-to-member type. One class per signature rather than per handler: the handlers add no
// vtables or type names of their own.
template <class... Args>
class MemberInvoker final : public Invoker<Args...> {
  public:
    template <class C, class Method, class Receiver>
    MemberInvoker(Receiver* receiver, C* object, Method method)
        : Invoker<Args...>(receiver, CallbackCore::Handler::Member),
          object_(const_cast<std::remove_const_t<C>*>(object)),
          call_(&Call<C, Method>) {
        static_assert(sizeof(Method) <= sizeof(method_) && std::is_trivially_copyable_v<Method>);
        std::memcpy(method_, &method, sizeof(Method));
    }
    void Invoke(const Args&... args) const override { call_(object_, method_, args...); }

  private:
    // Every pointer to member function has the size of this one (two words in the Itanium ABI).
    using AnyMethod = void (CallbackCore::*)();

    template <class C, class Method>
    static void Call(void* object, const unsigned char* bytes, const Args&... args) {
        Method method;
        std::memcpy(&method, bytes, sizeof(Method));
        (static_cast<C*>(object)->*method)(args...);
    }
    bool SameHandler(const CallbackCore& other) const override {
        const auto& same = static_cast<const MemberInvoker&>(other);
        return same.call_ == call_ && std::memcmp(same.method_, method_, sizeof(method_)) == 0;
    }
    void* object_;
    void (*call_)(void*, const unsigned char*, const Args&...);
    alignas(AnyMethod) unsigned char method_[sizeof(AnyMethod)] = {};
};

// Any callable; the key names the handler in place of a member function.
template <class... Args>
class KeyedInvoker final : public Invoker<Args...> {
  public:
    template <class Receiver>
    KeyedInvoker(Receiver* receiver, std::string key, std::function<void(const Args&...)> function)
        : Invoker<Args...>(receiver, CallbackCore::Handler::Keyed),
          key_(std::move(key)),
          function_(std::move(function)) {}
    void Invoke(const Args&... args) const override { function_(args...); }

  private:
    bool SameHandler(const CallbackCore& other) const override {
        return static_cast<const KeyedInvoker&>(other).key_ == key_;
    }
    std::string key_;
    std::function<void(const Args&...)> function_;
};

// A handler parameter receives a payload value: by value or by const reference.
template <class P>
inline constexpr bool kIsPayloadParameter =
    !std::is_rvalue_reference_v<P> &&
    (!std::is_lvalue_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>);

}  // namespace detail

// The untyped callback value that the bus's table stores. Null when default-constructed. Its
// payload types are those of the message it is stored under (Bus<M> puts only
// Callback<PayloadOf<M>> there), so nothing here records them.
class AnyCallback {
  public:
    AnyCallback() = default;

    explicit operator bool() const { return core_ != nullptr; }
    const void* receiver() const { return core_ ? core_->receiver() : nullptr; }
    bool ReceiverAlive() const { return core_ && core_->ReceiverAlive(); }

    // Same receiver, same handler.
    friend bool operator==(const AnyCallback& a, const AnyCallback& b) {
        if (!a.core_ || !b.core_) return a.core_ == b.core_;
        return a.core_->SameTarget(*b.core_);
    }

  protected:
    explicit AnyCallback(std::shared_ptr<const detail::CallbackCore> core)
        : core_(std::move(core)) {}

    std::shared_ptr<const detail::CallbackCore> core_;

    template <class... Args>
    friend class Callback;
};

// A handler taking Args... and returning nothing.
template <class... Args>
class Callback : public AnyCallback {
  public:
    using InvokerType = detail::Invoker<Args...>;

    Callback() = default;
    explicit Callback(std::shared_ptr<const InvokerType> invoker)
        : AnyCallback(std::move(invoker)) {}

    void operator()(const Args&... args) const {
        assert(core_ && "calling a null callback");
        static_cast<const InvokerType&>(*core_).Invoke(args...);
    }
    // Calls a stored callback known to take Args... (it sits under a message with this payload).
    static void Call(const AnyCallback& stored, const Args&... args) {
        assert(stored.core_ && "calling a null callback");
        static_cast<const InvokerType&>(*stored.core_).Invoke(args...);
    }
};

namespace detail {

template <class C, class Method, class... P, class Receiver>
auto MakeMemberCallback(Receiver* receiver, Method method) {
    static_assert((kIsPayloadParameter<P> && ...),
                  "a handler takes its payload by value or by const reference");
    C* object = receiver;
    return Callback<std::decay_t<P>...>(
        std::make_shared<const MemberInvoker<std::decay_t<P>...>>(receiver, object, method));
}

// Result and parameter types of a non-generic callable; empty for anything else.
template <class Signature>
struct SignatureTraits {};
template <class R, class... P>
struct SignatureTraits<R(P...)> {
    using Result = R;
    using Params = std::tuple<P...>;
};
template <class F, class = void>
struct CallableTraits {};
template <class R, class... P>
struct CallableTraits<R (*)(P...), void> : SignatureTraits<R(P...)> {};
template <class R, class... P>
struct CallableTraits<R (*)(P...) noexcept, void> : SignatureTraits<R(P...)> {};
template <class R, class C, class... P>
struct CallableTraits<R (C::*)(P...), void> : SignatureTraits<R(P...)> {};
template <class R, class C, class... P>
struct CallableTraits<R (C::*)(P...) const, void> : SignatureTraits<R(P...)> {};
template <class R, class C, class... P>
struct CallableTraits<R (C::*)(P...) noexcept, void> : SignatureTraits<R(P...)> {};
template <class R, class C, class... P>
struct CallableTraits<R (C::*)(P...) const noexcept, void> : SignatureTraits<R(P...)> {};
template <class F>
struct CallableTraits<F, std::void_t<decltype(&F::operator())>>
    : CallableTraits<decltype(&F::operator())> {};

template <class F>
concept NonGenericCallable = requires {
    typename CallableTraits<std::decay_t<F>>::Result;
};

template <class Receiver, class F, class... P>
auto MakeKeyedCallback(Receiver* receiver, std::string key, F&& function, std::tuple<P...>*) {
    static_assert((kIsPayloadParameter<P> && ...),
                  "a handler takes its payload by value or by const reference");
    using Keyed = KeyedInvoker<std::decay_t<P>...>;
    return Callback<std::decay_t<P>...>(
        std::make_shared<const Keyed>(receiver, std::move(key), std::forward<F>(function)));
}

// A callable that returns nothing and is not generic: what a handler is.
template <class F>
concept HandlerCallable =
    NonGenericCallable<F> && std::is_void_v<typename CallableTraits<std::decay_t<F>>::Result>;

}  // namespace detail

// A member function bound to its receiver: Callback<P...>, P being the handler's parameter
// types without const and reference. Handlers return nothing.
template <class Receiver, class C, class... P>
requires std::is_convertible_v<Receiver*, C*>
auto MakeCallback(Receiver* receiver, void (C::*method)(P...)) {
    return detail::MakeMemberCallback<C, void (C::*)(P...), P...>(receiver, method);
}
template <class Receiver, class C, class... P>
requires std::is_convertible_v<Receiver*, const C*>
auto MakeCallback(Receiver* receiver, void (C::*method)(P...) const) {
    return detail::MakeMemberCallback<const C, void (C::*)(P...) const, P...>(receiver, method);
}

// Any non-generic callable as the handler of `receiver`; callbacks with the same receiver and
// the same key are equal, whatever the callable. The receiver may be any object or null.
template <class Receiver, detail::HandlerCallable F>
auto MakeCallback(Receiver* receiver, std::string key, F&& function) {
    using Traits = detail::CallableTraits<std::decay_t<F>>;
    return detail::MakeKeyedCallback(receiver, std::move(key), std::forward<F>(function),
                                     static_cast<typename Traits::Params*>(nullptr));
}

}  // namespace game
