/*
 * Turns a type_info into a short name for messages: SimpleDemangle goes first, the ABI demangler
 * steps in where it gives nothing, and the raw name is the last resort.
 */
#include "game/core/messenger_type_name.h"

#include <cstdlib>
#include <string_view>

// The web build leaves the C++ demangler out: plain types are all its messages name.
#if defined(__GNUG__) && !defined(__EMSCRIPTEN__)
#include <cxxabi.h>
#define DICETOWER_DEMANGLER 1
#endif

#include "game/core/type_name.h"

namespace game::detail {

namespace {

void EraseAll(std::string& text, std::string_view what) {
    // Searches again from the same position, because erasing pulls the following text there.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    std::string name = SimpleDemangle(type.name());
#if defined(DICETOWER_DEMANGLER)
    if (name.empty()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        if (status == 0 && demangled) name = demangled;
        // The demangler allocates its result with malloc; on failure it is null, which free
        // accepts.
        std::free(demangled);
    }
#endif
    if (name.empty()) name = type.name();
    EraseAll(name, "(anonymous namespace)::");
    EraseAll(name, "game::");
    EraseAll(name, "engine::");
    return name;
}

}  // namespace game::detail
