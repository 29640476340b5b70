// TypeId: a cheap id per C++ type that needs no RTTI: the address of one constant made for the
// type the first time it is named. Component lookups compare these (GameObject::GetComponent);
// a class that lookups ask for while its subclasses are what gets added declares it with one
// line, `using TypeIdBase = ThatClass;`, and its subclasses' ids then lead to its id. Nothing
// else needs declaring. TypeNameOf<T>() is the type's name without namespaces.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

namespace engine {

struct TypeTag {
    const TypeTag* base;  // the declared base's tag, or null
};
using TypeId = const TypeTag*;

namespace detail {

template <class T, class = void>
struct DeclaredTypeIdBase {
    using type = void;
};
template <class T>
struct DeclaredTypeIdBase<T, std::void_t<typename T::TypeIdBase>> {
    using type = typename T::TypeIdBase;
};

template <class T>
constexpr TypeId BaseTypeIdOf();

template <class T>
inline constexpr TypeTag kTypeTag{BaseTypeIdOf<T>()};

template <class T>
constexpr TypeId BaseTypeIdOf() {
    using Base = typename DeclaredTypeIdBase<T>::type;
    if constexpr (std::is_void_v<Base> || std::is_same_v<Base, T>)
        return nullptr;
    else
        return &kTypeTag<Base>;
}

// The compiler's own spelling of T, taken from the signature it gives this function.
template <class T>
constexpr std::string_view SpelledTypeName() {
    constexpr std::string_view whole = __PRETTY_FUNCTION__;
    constexpr size_t from = whole.find("T = ") + 4;
    constexpr size_t to = whole.find_first_of(";]", from);
    return whole.substr(from, to - from);
}

// Namespaces and enclosing classes go; a template's arguments keep theirs.
constexpr size_t BareNameStart(std::string_view spelled) {
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i + 1 < spelled.size(); ++i) {
        if (spelled[i] == '<') ++depth;
        if (spelled[i] == '>') --depth;
        if (depth == 0 && spelled[i] == ':' && spelled[i + 1] == ':') start = i + 2;
    }
    return start;
}

template <class T>
constexpr auto BareTypeNameChars() {
    constexpr std::string_view spelled = SpelledTypeName<T>();
    constexpr std::string_view bare = spelled.substr(BareNameStart(spelled));
    std::array<char, bare.size() + 1> chars{};
    for (size_t i = 0; i < bare.size(); ++i) chars[i] = bare[i];
    return chars;
}

template <class T>
inline constexpr auto kBareTypeName = BareTypeNameChars<T>();

}  // namespace detail

template <class T>
constexpr TypeId TypeIdOf() {
    return &detail::kTypeTag<std::remove_cv_t<T>>;
}

// Whether `id` is `target` or leads to it through declared bases.
constexpr bool IsTypeOrBase(TypeId id, TypeId target) {
    for (; id; id = id->base)
        if (id == target) return true;
    return false;
}

// "GameManager" for game::GameManager; only the names asked for are kept in the program.
template <class T>
constexpr std::string_view TypeNameOf() {
    return {detail::kBareTypeName<T>.data(), detail::kBareTypeName<T>.size() - 1};
}

}  // namespace engine
