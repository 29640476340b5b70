// TextTable: one language's texts, read from its file (Resources/Texts/<code>.json): the
// language's own name, how it groups the digits of a number, and its texts by key. A text may
// hold "{name}" marks that the caller's values fill (Texts::Format). Plain value; Texts owns
// the tables of the shipped languages.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/records/json_asset.h"

namespace engine {

class TextTable {
  public:
    // Reads `file` as the table of language `code` (its file name without ".json"). Throws
    // AssetError naming the file and the field: an unknown top-level key, a text that is not
    // a text, an empty key, a mark that is not closed.
    static TextTable Read(const JsonAsset& file, std::string code);

    const std::string& code() const { return code_; }
    const std::string& name() const { return name_; }  // in the language itself: "Deutsch"
    const std::string& path() const { return path_; }
    const std::map<std::string, std::string, std::less<>>& texts() const { return texts_; }
    // The text of `key`, or null when this language has none.
    const std::string* Find(std::string_view key) const;
    // Forgets the text of `key` (one that cannot be shown).
    void Drop(const std::string& key) { texts_.erase(key); }

    // `value` with this language's digit grouping ("123,456", "123 456", "123.456"); numbers
    // of fewer digits than groupFrom stay whole ("9999" in Spanish).
    std::string Number(int64_t value) const;

    // The names of a text's "{name}" marks, sorted, each once.
    static std::vector<std::string> Marks(std::string_view text);

  private:
    std::string code_, name_, path_;
    std::string group_separator_ = ",";
    int group_from_ = 4;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace engine
