/*
 * CheckRecord runs both keys through CheckAlphabet, which tests them character by character
 * against a rule passed in as a function. An empty key has no characters to test and passes.
 */
#include "game/services/services_settings.h"

#include <cctype>

namespace game {

namespace {

// Refused values are named by field only: the file's text is never repeated.
void CheckAlphabet(const engine::FieldPlace& at, const char* key, const std::string& value,
                   bool (*allowed)(unsigned char), const char* alphabet) {
    for (char c : value)
        if (!allowed(static_cast<unsigned char>(c)))
            at.Fail(key, std::string("may hold only ") + alphabet);
}

}  // namespace

void ServicesSettings::CheckRecord(const ServicesSettings& s, const engine::FieldPlace& at) {
    CheckAlphabet(
        at, "sdkKey", s.sdkKey, [](unsigned char c) { return std::isalnum(c) != 0 || c == '-'; },
        "letters, digits and '-'");
    CheckAlphabet(
        at, "androidAppToken", s.androidAppToken,
        [](unsigned char c) { return std::isdigit(c) != 0 || (c >= 'a' && c <= 'z'); },
        "lower-case letters and digits");
}

}  // namespace game
