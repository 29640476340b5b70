/*
 * Keeps the loaded tables and the chosen language in one process-wide state that every call reads.
 * Load builds and checks a full set of tables before replacing the old one, and SetLanguage moves
 * the index that Current follows. A lookup goes from the current table to the English one at index
 * 0, then to the key itself. Format sends that result through Fill, which writes numbers by the
 * current language's rules.
 */
#include "engine/text/texts.h"

#include <algorithm>
#include <cctype>

#include <dirent.h>

namespace engine {

namespace {

struct State {
    // English must stay at index 0: Base and FindGaps take the front table without checking its
    // code.
    std::vector<TextTable> tables;  // English first
    // An index into tables, meaningful only while they are not empty; replacing the tables means
    // setting it anew.
    size_t current = 0;
    uint64_t generation = 1;
    std::string folder;
    std::function<void(const std::string&)> listener;
    std::vector<TextGap> gaps;  // found at load
};

// Built on the first call, so it works even from another file's static initializer.
State& S() {
    static State state;
    return state;
}

// Stands in before the first Load, because Base and Current return references. It finds no key,
// and its numbers use the default grouping.
const TextTable& Empty() {
    static const TextTable empty;
    return empty;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for a negative char, so each byte goes through unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Where each translation falls back to English. A translation whose marks differ from
// English's is dropped: its mark would stay unfilled or a value would go missing.
std::vector<TextGap> FindGaps(std::vector<TextTable>& tables) {
    std::vector<TextGap> gaps;
    const TextTable& base = tables.front();
    for (size_t i = 1; i < tables.size(); ++i) {
        TextTable& table = tables[i];
        // The loop walks English's map while Drop erases from the translation's, so its iterators
        // stay valid. After Drop, `translated` points to freed text and must not be read.
        for (const auto& [key, text] : base.texts()) {
            const std::string* translated = table.Find(key);
            if (!translated) {
                gaps.push_back({table.path(), key, "no text; English is shown"});
            } else if (TextTable::Marks(*translated) != TextTable::Marks(text)) {
                gaps.push_back({table.path(), key,
                                "its {marks} differ from English's; English is shown"});
                table.Drop(key);
            }
        }
        for (const auto& [key, text] : table.texts())
            if (!base.Find(key))
                gaps.push_back({table.path(), key, "English has no such key; never shown"});
    }
    return gaps;
}

}  // namespace

void Texts::Load(const std::filesystem::path& folder) {
    // The folder's <code>.json files by name (readdir: the page carries no directory iterator).
    std::vector<std::string> codes;
    // A folder that cannot be opened leaves the list empty and ends in the missing English error
    // below.
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            std::string_view name = entry->d_name;
            // 5 is the length of ".json"; a longer name guarantees a code that is not empty.
            if (name.size() > 5 && name.ends_with(".json") && name.front() != '.')
                codes.emplace_back(name.substr(0, name.size() - 5));
        }
        closedir(dir);
    }
    // readdir promises no order; sorting keeps the list of languages the same on every run.
    std::sort(codes.begin(), codes.end());
    const std::filesystem::path base = folder / (std::string(kBaseLanguage) + ".json");
    if (std::find(codes.begin(), codes.end(), kBaseLanguage) == codes.end())
        throw AssetError(base.string(), "", "the English texts are missing");
    std::vector<TextTable> tables;
    tables.push_back(TextTable::Read(JsonAsset::Load(base), kBaseLanguage));
    // Codes are stored in lower case because SetLanguage and Choose lower what they are given:
    // "pt-BR.json" becomes "pt-br".
    for (const std::string& code : codes)
        if (code != kBaseLanguage)
            tables.push_back(TextTable::Read(JsonAsset::Load(folder / (code + ".json")), Lower(code)));
    // Everything that can refuse a file has run on local tables by now, so a malformed one leaves
    // the previous texts and language in place.
    State& s = S();
    s.gaps = FindGaps(tables);
    // The code is copied before the tables are replaced, since the index may mean another language
    // in the new list.
    std::string keep = s.tables.empty() ? kBaseLanguage : s.tables[s.current].code();
    s.tables = std::move(tables);
    s.folder = folder.string();
    // English is the fallback: SetLanguage moves off it only if the kept code still has a table.
    s.current = 0;
    SetLanguage(keep);
    // SetLanguage bumps nothing when the kept language is English or gone, yet the texts may have
    // changed.
    ++s.generation;
}

bool Texts::Loaded() {
    return !S().tables.empty();
}

const std::string& Texts::Folder() {
    return S().folder;
}

const std::vector<TextTable>& Texts::Languages() {
    return S().tables;
}

const TextTable& Texts::Base() {
    return S().tables.empty() ? Empty() : S().tables.front();
}

const TextTable& Texts::Current() {
    const State& s = S();
    return s.tables.empty() ? Empty() : s.tables[s.current];
}

// Needs the whole code, in any case: "FR" finds "fr", but "fr-FR" does not; Choose does that
// shortening. Naming the current language again returns true without a bump or a listener call.
bool Texts::SetLanguage(std::string_view code) {
    State& s = S();
    std::string wanted = Lower(code);
    for (size_t i = 0; i < s.tables.size(); ++i) {
        if (s.tables[i].code() != wanted) continue;
        if (i != s.current) {
            s.current = i;
            ++s.generation;
            // Called after the index and generation are set, so the listener already sees the new
            // language.
            if (s.listener) s.listener(s.tables[i].code());
        }
        return true;
    }
    return false;
}

void Texts::SetLanguageListener(std::function<void(const std::string&)> listener) {
    S().listener = std::move(listener);
}

// Only picks a code; the caller passes it to SetLanguage. Each entry is tried whole and then
// shortened before the next one: "pt_BR.UTF-8" becomes "pt_br", then "pt".
std::string Texts::Choose(const std::vector<std::string>& preferred) {
    auto has = [](std::string_view code) {
        return std::any_of(S().tables.begin(), S().tables.end(),
                           [&](const TextTable& t) { return t.code() == code; });
    };
    for (const std::string& entry : preferred) {
        std::string code = Lower(entry);
        if (size_t dot = code.find('.'); dot != std::string::npos) code.resize(dot);  // ".UTF-8"
        if (size_t at = code.find('@'); at != std::string::npos) code.resize(at);
        if (!code.empty() && has(code)) return code;
        if (size_t cut = code.find_first_of("-_"); cut != std::string::npos) {
            code.resize(cut);
            if (!code.empty() && has(code)) return code;
        }
    }
    return kBaseLanguage;
}

bool Texts::Has(std::string_view key) {
    return Base().Find(key) != nullptr;
}

std::string Texts::BasePath() {
    return Base().path().empty() ? std::string("Resources/Texts/en.json") : Base().path();
}

std::string Texts::Get(std::string_view key) {
    if (const std::string* text = Current().Find(key)) return *text;
    const std::string* base = Base().Find(key);
    return base ? *base : std::string(key);
}

// One pass from left to right; inserted values are not searched again, so a value holding "{n}"
// appears as it is. "Lv {n}/{max}" with only n = 12 gives "Lv 12/{max}".
std::string Texts::Fill(std::string_view text, const TextArgs& args) {
    std::string out;
    out.reserve(text.size() + 8);
    size_t at = 0;
    while (at < text.size()) {
        size_t open = text.find('{', at);
        if (open == std::string_view::npos) break;
        size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        std::string_view name = text.substr(open + 1, close - open - 1);
        auto arg = std::find_if(args.begin(), args.end(),
                                [&](const TextArg& a) { return a.name == name; });
        out.append(text.substr(at, open - at));
        if (arg == args.end()) {
            out.append(text.substr(open, close + 1 - open));
        } else {
            out += arg->isNumber ? Number(arg->number) : arg->text;
        }
        at = close + 1;
    }
    // Copies what follows the last mark, including a "{" that is never closed.
    out.append(text.substr(std::min(at, text.size())));
    return out;
}

std::string Texts::Format(std::string_view key, const TextArgs& args) {
    return Fill(Get(key), args);
}

std::string Texts::Number(int64_t value) {
    return Current().Number(value);
}

uint64_t Texts::Generation() {
    return S().generation;
}

std::vector<TextGap> Texts::Gaps() {
    return S().gaps;
}

std::vector<std::string> Texts::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, text] : Base().texts()) keys.push_back(key);
    return keys;
}

}  // namespace engine
