// JSON Schema (draft 2020-12) fragments of the record codecs and of whole field tables: the
// same lists the readers use describe the files for editors. Only the tools call these; the
// web build's tables carry no meanings.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/platform/records/json_record.h"

namespace engine {

namespace {

// The shortest decimal that reads back as `value`, as the double a file's text would give:
// 0.1, not the float's own 0.100000001, which would refuse a file's 0.1 as below its minimum.
Json FloatBound(float value) {
    char text[32];
    // Nine significant digits are enough to bring any finite float back, so the loop ends with a
    // text that reads back even when no shorter one does. For 0.1f the first pass prints "0.1",
    // strtof gives the same float, and it stops there.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    // Parsed as a double this time: strtof's result widened would bring back the float's own long
    // tail.
    return std::strtod(text, nullptr);
}

Json NumberSchema(const char* type) {
    Json s = Json::object();
    s["type"] = type;
    return s;
}

// `lo` and `hi` count only when `bounded` is set; otherwise the entries are plain numbers and only
// their count is limited.
Json NumberList(size_t minItems, size_t maxItems, double lo, double hi, bool bounded) {
    Json item = NumberSchema("number");
    if (bounded) {
        item["minimum"] = lo;
        item["maximum"] = hi;
    }
    Json s = Json::object();
    s["type"] = "array";
    s["items"] = std::move(item);
    s["minItems"] = static_cast<int64_t>(minItems);
    s["maxItems"] = static_cast<int64_t>(maxItems);
    return s;
}

}  // namespace

Json Int::Schema() const {
    Json s = NumberSchema("integer");
    s["minimum"] = static_cast<int64_t>(min);
    s["maximum"] = static_cast<int64_t>(max);
    return s;
}

// No maximum, unlike Int: a stored value past the int range saturates when read, so it is no error
// in the file.
Json Counter::Schema() const {
    Json s = NumberSchema("integer");
    s["minimum"] = static_cast<int64_t>(min);
    return s;
}

Json Float::Schema() const {
    Json s = NumberSchema("number");
    // A bound still at its float limit means none was given and is left out, so a default Float is
    // just a number.
    if (min != std::numeric_limits<float>::lowest())
        s[minExcluded ? "exclusiveMinimum" : "minimum"] = FloatBound(min);
    if (max != std::numeric_limits<float>::max()) s["maximum"] = FloatBound(max);
    return s;
}

Json Double::Schema() const {
    return NumberSchema("number");
}

Json Bool::Schema() const {
    return NumberSchema("boolean");
}

Json Text::Schema() const {
    Json s = NumberSchema("string");
    if (emptyProblem) s["minLength"] = 1;
    return s;
}

Json Color::Schema() const {
    Json hex = NumberSchema("string");
    hex["pattern"] = "^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$";
    Json s = Json::object();
    s["anyOf"] = Json::array();
    s["anyOf"].push_back(std::move(hex));
    s["anyOf"].push_back(NumberList(3, 4, 0.0, 1.0, true));
    s["description"] = "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1";
    return s;
}

Json Vec3::Schema() const {
    return NumberList(3, 3, 0, 0, false);
}

Json Vec2::Schema() const {
    return NumberList(2, 2, 0, 0, false);
}

Json NodeRef::Schema() const {
    Json s = NumberSchema("string");
    s["description"] = "the name of a node of this file";
    return s;
}

Json EnumSchema(const std::vector<const char*>& names) {
    Json list = Json::array();
    for (const char* name : names) list.push_back(name);
    Json s = Json::object();
    s["enum"] = std::move(list);
    return s;
}

// The smaller limit wins: a list with the default maxCount gets 10000, one with maxCount 8 gets 8.
Json ListSchema(Json items, int maxCount) {
    Json s = Json::object();
    s["type"] = "array";
    s["items"] = std::move(items);
    s["maxItems"] = static_cast<int64_t>(std::min(maxCount, kMaxListEntries));
    return s;
}

// `ops` runs parallel to `table.fields`: entry i must belong to field i's codec and there must be
// table.count of them, because the codec arrives as a bare void pointer and nothing here can check
// its type.
Json FieldsSchema(const FieldTable& table, const SchemaOp* ops) {
    Json properties = Json::object();
    Json required = Json::array();
    for (size_t i = 0; i < table.count; ++i) {
        const FieldDesc& f = table.fields[i];
        Json property = ops[i](f.codec);
#ifndef __EMSCRIPTEN__
        if (f.doc) {
            // A codec's own description is kept after the field's meaning: a NodeRef field with
            // the meaning "parent" gets "parent; the name of a node of this file".
            const Json* own = property.find("description");
            property["description"] =
                own ? std::string(f.doc) + "; " + own->get<std::string>() : std::string(f.doc);
        }
#endif
        properties[f.key] = std::move(property);
        if (f.presence == Presence::Required) required.push_back(f.key);
    }
    Json s = Json::object();
    s["type"] = "object";
    s["properties"] = std::move(properties);
    if (required.size() > 0) s["required"] = std::move(required);
    // A key outside the table, such as a misspelt one, is marked by the editor.
    s["additionalProperties"] = false;
    return s;
}

}  // namespace engine
