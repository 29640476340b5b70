/*
 * Handles a string field that holds the key of a text: reading and schema are borrowed from Text,
 * while checking also demands that the key exists and records it in one process-wide set of used
 * keys.
 */
#include "engine/text/text_key.h"

#include "engine/platform/records/json.h"
#include "engine/text/texts.h"

namespace engine {

namespace {

std::set<std::string>& Used() {
    static std::set<std::string> used;
    return used;
}

}  // namespace

void TextKey::Read(const Json& v, std::string& out, const FieldPlace& at,
                   const std::string& key) const {
    Text{}.Read(v, out, at, key);
}

// An empty value fails unless the field is optional, and is not noted as used.
void TextKey::Check(const std::string& value, const FieldPlace& at, const std::string& key) const {
    if (value.empty()) {
        if (!optional) at.Fail(key, "names no text");
        return;
    }
    RequireTextKey(value, at, key);
}

Json TextKey::Write(const std::string& value) const {
    return value;
}

Json TextKey::Schema() const {
    return Text{}.Schema();
}

void RequireTextKey(const std::string& textKey, const FieldPlace& place, const std::string& field) {
    if (!Texts::Has(textKey))
        place.Fail(field, "no text \"" + textKey + "\" in " + Texts::BasePath());
    NoteTextKeyUsed(textKey);
}

// Refers to the live set, so keys noted later show up in it too.
const std::set<std::string>& UsedTextKeys() {
    return Used();
}

void NoteTextKeyUsed(const std::string& key) {
    Used().insert(key);
}

}  // namespace engine
