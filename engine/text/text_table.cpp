/*
 * Turns one language's JSON into a checked table, then answers text lookups and number formatting
 * from it. Read throws at the first problem, so a table it returns has a name, a usable groupFrom
 * and no "{" without a well-formed mark. Read and Marks share one rule for mark names, so a file
 * is checked by the same rule that later compares two languages.
 */
#include "engine/text/text_table.h"

#include <algorithm>

namespace engine {

namespace {

// Everything between the braces of one mark: letters, digits and '_'.
bool IsMarkName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

}  // namespace

// Sorted and without repeats, so two texts can be compared with != whatever their word order: "{b}
// {a} {b}" gives a, b. The search resumes just after each "{", so "{a{b}" still yields b.
std::vector<std::string> TextTable::Marks(std::string_view text) {
    std::vector<std::string> marks;
    for (size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
        size_t end = text.find('}', at);
        if (end == std::string_view::npos) break;
        std::string_view name = text.substr(at + 1, end - at - 1);
        if (IsMarkName(name)) marks.emplace_back(name);
    }
    std::sort(marks.begin(), marks.end());
    marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
    return marks;
}

TextTable TextTable::Read(const JsonAsset& file, std::string code) {
    TextTable table;
    table.code_ = std::move(code);
    table.path_ = file.path();
    // A misspelt setting stops the load here; otherwise its default would silently stay in force.
    for (const auto& [key, value] : file.json().items())
        if (key != "name" && key != "digitGroup" && key != "groupFrom" && key != "texts")
            file.Fail(key, "unknown field");
    file.Read("name", table.name_);
    if (table.name_.empty()) file.Fail("name", "the language's own name is missing");
    file.Read("digitGroup", table.group_separator_);
    file.Read("groupFrom", table.group_from_);
    // An int64 magnitude has at most 19 digits, so 20 turns grouping off.
    if (table.group_from_ < 1 || table.group_from_ > 20) file.Fail("groupFrom", "must be 1 to 20");
    if (!file.Has("texts") || !file.json()["texts"].is_object())
        file.Fail("texts", "expected an object of texts by key");
    const FieldPlace at = file.place().Inside("texts");
    for (const auto& [key, value] : file.json()["texts"].items()) {
        if (key.empty()) at.Fail(key, "a key must not be empty");
        if (!value.is_string()) at.Fail(key, "expected a text");
        const std::string& text = value.get_string();
        // An open brace always starts a mark: one left open would show on screen as it is.
        for (size_t open = text.find('{'); open != std::string::npos;
             open = text.find('{', open + 1)) {
            size_t close = text.find('}', open);
            if (close == std::string::npos ||
                !IsMarkName(std::string_view(text).substr(open + 1, close - open - 1)))
                at.Fail(key, "a \"{\" that opens no {name} mark");
        }
        table.texts_.emplace(key, text);
    }
    return table;
}

const std::string* TextTable::Find(std::string_view key) const {
    // std::less<> lets the map search by string_view without building a string. The pointer lasts
    // until the key is dropped or the table goes.
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

std::string TextTable::Number(int64_t value) const {
    // The magnitude as unsigned, so the lowest int64 has one too.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    if (static_cast<int>(digits.size()) < group_from_) {
        out = digits;
    } else {
        for (size_t i = 0; i < digits.size(); ++i) {
            // Separators are placed by the digits still to come: "1234567" gets one at i = 1 (6
            // left) and i = 4 (3 left), "1,234,567". Without i > 0, "123456" would start with one.
            if (i > 0 && (digits.size() - i) % 3 == 0) out += group_separator_;
            out += digits[i];
        }
    }
    return value < 0 ? "-" + out : out;
}

}  // namespace engine
