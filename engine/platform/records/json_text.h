// The text side of Json: the strict reader and the writer behind Json::try_parse and
// Json::dump, and the UTF-8 check both of them use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/records/json.h"

namespace engine {

std::optional<Json> ParseJsonText(std::string_view text, JsonParseError* error, int max_depth);
void WriteJsonText(const Json& value, int indent, std::string& out);

// The length of the well-formed UTF-8 sequence at text[at] (1 to 4), or 0 when the bytes there
// are not one: no overlong forms, no surrogates, nothing past U+10FFFF.
size_t Utf8SequenceLength(std::string_view text, size_t at);

}  // namespace engine
