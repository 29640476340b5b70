// Texts: the game's texts in every shipped language, and the language they are shown in.
// Process-wide, like the font: loaded from the folder of string tables (one <code>.json per
// language, en.json the base that every other falls back to) before any screen is read, and
// again when a designer's change is reloaded. Changing the language bumps Generation(), which
// keyed labels follow on their next frame.
//
//   Texts::Load(root / "Resources/Texts");
//   Texts::SetLanguage(Texts::Choose({"fr-FR", "en-US"}));   // "fr"
//   std::string s = Texts::Format("hud.level", {{"n", 12}});  // "Niveau 12"
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text/text_table.h"

namespace engine {

// A value for a "{name}" mark: a number (grouped as the language groups digits) or a text.
struct TextArg {
    std::string name;
    bool isNumber = false;
    int64_t number = 0;  // when isNumber
    std::string text;    // otherwise
    TextArg(std::string n, int64_t v) : name(std::move(n)), isNumber(true), number(v) {}
    TextArg(std::string n, int v) : TextArg(std::move(n), int64_t{v}) {}
    TextArg(std::string n, std::string v) : name(std::move(n)), text(std::move(v)) {}
    bool operator==(const TextArg&) const = default;
};
using TextArgs = std::vector<TextArg>;

// A text that falls back to English, or a language's key that English lacks.
struct TextGap {
    std::string path;  // the language's file
    std::string key;
    std::string problem;
};

class Texts {
  public:
    static constexpr const char* kBaseLanguage = "en";

    // Reads every <code>.json of `folder`. Throws AssetError naming the file and the field when
    // one is malformed, or when en.json is missing. The current language is kept when the new
    // tables still have it, else English.
    static void Load(const std::filesystem::path& folder);
    static bool Loaded();
    // The folder last loaded, "" before.
    static const std::string& Folder();
    // Every language, English first, then by code.
    static const std::vector<TextTable>& Languages();
    static const TextTable& Base();
    static const TextTable& Current();
    static const std::string& Language() { return Current().code(); }
    // False (and nothing changes) for a code no table has.
    static bool SetLanguage(std::string_view code);
    // Called with the new code after every change of language (the page keeps it); one
    // listener, replaced by the next call, none when empty.
    static void SetLanguageListener(std::function<void(const std::string&)> listener);
    // The language for a list of preferred ones, best first ("fr-FR", "de", "pt_BR.UTF-8"):
    // the first whose code, or whose code before '-' or '_', names a table; English otherwise.
    static std::string Choose(const std::vector<std::string>& preferred);

    // English defines `key`.
    static bool Has(std::string_view key);
    // The file where the base texts live, for messages.
    static std::string BasePath();
    // The text of `key` in the current language, else in English, else the key itself.
    static std::string Get(std::string_view key);
    // Get with its marks filled: "{n}" by the arg named n. A mark with no arg stays as it is.
    static std::string Format(std::string_view key, const TextArgs& args);
    static std::string Fill(std::string_view text, const TextArgs& args);
    // A number as the current language writes it.
    static std::string Number(int64_t value);
    // Bumped by every change of language or reload.
    static uint64_t Generation();

    // Where a language falls back: keys missing, or whose marks differ from English's (such a
    // text is not used), and keys English does not define.
    static std::vector<TextGap> Gaps();
    // The base language's keys.
    static std::vector<std::string> Keys();
};

}  // namespace engine
