/*
 * Gathers the language names from four environment variables into one list, cutting each value at
 * its colons; empty pieces are dropped, and a name that several variables give is listed once for
 * each of them.
 */
#include "engine/platform/system/system_languages.h"

#include <cstdlib>
#include <string_view>

namespace engine {

std::vector<std::string> SystemLanguages() {
    std::vector<std::string> out;
    auto add = [&](std::string_view value) {
        while (!value.empty()) {
            const size_t colon = value.find(':');
            std::string_view one = value.substr(0, colon);
            if (!one.empty()) out.emplace_back(one);
            if (colon == std::string_view::npos) break;
            value.remove_prefix(colon + 1);
        }
    };
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name)) add(value);
    return out;
}

}  // namespace engine
