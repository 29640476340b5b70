// TextKey: the codec (engine/platform/records/record_fields.h) of a designer field that names
// a text of the string tables instead of holding it. Read when a template loads, it refuses a
// key English does not define, naming the file, the field and the key; so a screen never
// shows a key in place of its text. Every key it accepts is noted as used (UsedTextKeys).
#pragma once

#include <set>
#include <string>

#include "engine/platform/records/record_fields.h"

namespace engine {

struct TextKey {
    using Value = std::string;
    // An empty key is allowed where `optional` is set (a label with a literal text).
    bool optional = false;
    void Read(const Json& v, std::string& out, const FieldPlace& at, const std::string& key) const;
    void Check(const std::string& value, const FieldPlace& at, const std::string& key) const;
    Json Write(const std::string& value) const;
    Json Schema() const;  // a text, as the schema of the designer's files has it
};

// Refuses (AssetError naming `place`, `field` and the key) a key English does not define, and
// notes it as used.
void RequireTextKey(const std::string& textKey, const FieldPlace& place, const std::string& field);

// Every key a loaded template or the game's code has named since the process started.
const std::set<std::string>& UsedTextKeys();
void NoteTextKeyUsed(const std::string& key);

}  // namespace engine
