/*
 * Parses the mangled names of the Itanium C++ ABI, in just their plain forms. A one-letter name is
 * looked up as a builtin; any other must be one length-prefixed identifier, or a chain of them
 * between N and E, and must be used up to its last character. Whatever does not fit gives an empty
 * string, for which BareTypeName returns the raw name instead.
 */
#include "game/core/type_name.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace game::detail {

namespace {

std::string_view Builtin(char code) {
    switch (code) {
        case 'v': return "void";
        case 'b': return "bool";
        case 'c': return "char";
        case 'a': return "signed char";
        case 'h': return "unsigned char";
        case 's': return "short";
        case 't': return "unsigned short";
        case 'i': return "int";
        case 'j': return "unsigned int";
        case 'l': return "long";
        case 'm': return "unsigned long";
        case 'x': return "long long";
        case 'y': return "unsigned long long";
        case 'f': return "float";
        case 'd': return "double";
        default: return {};
    }
}

// Reads one <length><identifier> at `at`; false if there is none or it runs past the end.
bool ReadSourceName(std::string_view text, size_t& at, std::string& out) {
    size_t length = 0, digits = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        length = length * 10 + static_cast<size_t>(text[at++] - '0');
        // Failing at the seventh digit keeps length far from overflow.
        if (++digits > 6) return false;
    }
    // at has not passed text.size(), so the subtraction cannot wrap.
    if (digits == 0 || length == 0 || length > text.size() - at) return false;
    std::string_view name = text.substr(at, length);
    at += length;
    if (!out.empty()) out += "::";
    // GCC and Clang mangle an anonymous namespace under this name.
    out += name == "_GLOBAL__N_1" ? std::string_view("(anonymous namespace)") : name;
    return true;
}

}  // namespace

std::string SimpleDemangle(const char* mangled) {
    std::string_view text = mangled ? mangled : "";
    if (text.size() == 1) return std::string(Builtin(text[0]));
    std::string out;
    size_t at = 0;
    // For "N4game9GameStateE" the loop reads "game" and "GameState" and stops at the E at index
    // 16; 16 + 1 equals the size of 17, so the name is complete.
    if (!text.empty() && text[0] == 'N') {
        at = 1;
        while (at < text.size() && text[at] != 'E')
            if (!ReadSourceName(text, at, out)) return {};
        if (at + 1 != text.size()) return {};  // no closing E, or something after it
        return out;
    }
    if (!ReadSourceName(text, at, out) || at != text.size()) return {};
    return out;
}

std::string BareTypeName(const std::type_info& type) {
    std::string name = SimpleDemangle(type.name());
    if (name.empty()) return type.name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace game::detail
