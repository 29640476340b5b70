#include "game/services/services_settings.h"

#include <cctype>

namespace game {

namespace {

// Refused values are named by field only: the file's text is never repeated.
void CheckAlphabet(const engine::JsonAsset& a, const char* key, const std::string& value,
                   bool (*allowed)(unsigned char), const char* alphabet) {
    for (char c : value)
        if (!allowed(static_cast<unsigned char>(c)))
            a.Fail(key, std::string("may hold only ") + alphabet);
}

}  // namespace

ServicesSettings ServicesSettings::Load(const engine::JsonAsset& a) {
    ServicesSettings s;
    a.Read("sdkKey", s.sdkKey);
    a.Read("androidAppToken", s.androidAppToken);
    CheckAlphabet(
        a, "sdkKey", s.sdkKey, [](unsigned char c) { return std::isalnum(c) != 0 || c == '-'; },
        "letters, digits and '-'");
    CheckAlphabet(
        a, "androidAppToken", s.androidAppToken,
        [](unsigned char c) { return std::isdigit(c) != 0 || (c >= 'a' && c <= 'z'); },
        "lower-case letters and digits");
    return s;
}

}  // namespace game
