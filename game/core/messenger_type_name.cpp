#include "game/core/messenger_type_name.h"

#include <cstdlib>
#include <string_view>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace game::detail {

namespace {

void EraseAll(std::string& text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    std::string name = type.name();
#if defined(__GNUG__)
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && demangled) name = demangled;
    std::free(demangled);
#endif
    EraseAll(name, "(anonymous namespace)::");
    EraseAll(name, "game::");
    EraseAll(name, "engine::");
    return name;
}

}  // namespace game::detail
