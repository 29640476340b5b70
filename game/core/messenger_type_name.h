// MessengerTypeName<T>: readable names of payload and callback types for the bus's error
// texts ("Callback<GameState, GameState>"). Diagnostics only; specialise it for a type whose
// demangled name reads badly.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace game {

namespace detail {
// The demangled name without the game's, the engine's and anonymous namespace qualifiers.
std::string ReadableTypeName(const std::type_info& type);
}  // namespace detail

template <class T>
struct MessengerTypeName {
    static std::string Get() { return detail::ReadableTypeName(typeid(T)); }
};

template <class T>
struct MessengerTypeName<const T> {
    static std::string Get() { return "const " + MessengerTypeName<T>::Get(); }
};

template <class T>
struct MessengerTypeName<T*> {
    static std::string Get() { return MessengerTypeName<T>::Get() + "*"; }
};

template <class T>
struct MessengerTypeName<std::vector<T>> {
    static std::string Get() { return "std::vector<" + MessengerTypeName<T>::Get() + ">"; }
};

template <>
struct MessengerTypeName<std::string> {
    static std::string Get() { return "std::string"; }
};

// "A, B, C" for a pack of types; empty for none.
template <class... Ts>
std::string MessengerTypeList() {
    std::string out;
    ((out += (out.empty() ? "" : ", ") + MessengerTypeName<Ts>::Get()), ...);
    return out;
}

}  // namespace game
