/*
 * Translates between JSON values and typed C++ fields, one codec for each kind of field. Read
 * tests the JSON value's type and form, then assigns; a refusal goes through FieldPlace, which
 * throws with the file and full field name. The target is assigned only after those tests, so a
 * refused value leaves it as it was. Check, where a codec has one, holds a C++ value to the
 * codec's own limits and is a separate step that Read does not call. Write turns the value back
 * into JSON.
 */
#include "engine/platform/records/json_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace engine {

void FieldPlace::Fail(const std::string& key, const std::string& problem) const {
    throw AssetError(path_, prefix_ + key, problem);
}

// Names a list entry in the form JsonAsset::Children uses, so both report alike: entry 2 of
// "Waves" is "Waves[2]".
std::string EntryKey(const std::string& key, size_t index) {
    return key + "[" + std::to_string(index) + "]";
}

namespace {

// Shortest form that still reads as a fraction: 0.1, 2.0, 1e+09.
std::string NumberText(double value) {
    // %g keeps six significant digits, so 32 bytes are ample. The text is rounded (16777216 gives
    // 1.67772e+07) and suits messages, not storage.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    std::string s = text;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

// At least one bound must be set, since the last line takes the upper one for granted. Int::Check
// keeps to this: a value can only break a bound that differs from the type's own limit.
std::string RangeProblem(const std::string& lo, const std::string& hi, bool hasLo, bool hasHi) {
    if (hasLo && hasHi) return "must be " + lo + " to " + hi;
    if (hasLo) return "must be at least " + lo;
    return "must be at most " + hi;
}

// A number a float holds: a larger one would read as infinity, which JSON cannot write back.
bool IsFloatNumber(const Json& v) {
    return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// Reads pairs of digits after the '#'. "#FF8000" gives 255, 128 and 0, so red 1.0, green about
// 0.502 and blue 0, while alpha keeps its preset 1. `out` is written only when every digit is
// good.
bool ParseHexColor(const std::string& text, glm::vec4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        for (size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
            char c = text[k];
            int digit = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
            if (digit < 0) return false;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace

void Int::Read(const Json& v, int& out, const FieldPlace& at, const std::string& key) const {
    if (!v.is_number_integer()) at.Fail(key, "expected a whole number");
    const int64_t value = v.get<int64_t>();  // an unsigned one past 64 bits saturates
    // The range is tested on the 64-bit value, before the cast could change it.
    if (value < INT32_MIN || value > INT32_MAX) at.Fail(key, "out of range");
    out = static_cast<int>(value);
}

void Int::Check(int value, const FieldPlace& at, const std::string& key) const {
    if (value >= min && value <= max) return;
    at.Fail(key, RangeProblem(std::to_string(min), std::to_string(max),
                              min != std::numeric_limits<int>::min(),
                              max != std::numeric_limits<int>::max()));
}

Json Int::Write(int value) const {
    return value;
}

void Counter::Read(const Json& v, int& out, const FieldPlace& at, const std::string& key) const {
    if (!v.is_number_integer()) at.Fail(key, "expected a whole number");
    // Unlike Int, a whole number out of range is pulled to the nearest limit instead of refused:
    // 5000000000 becomes 2147483647, and anything below `min` becomes `min`.
    out = static_cast<int>(std::clamp<int64_t>(v.get<int64_t>(), min, INT32_MAX));
}

void Counter::Check(int value, const FieldPlace& at, const std::string& key) const {
    if (value < min) at.Fail(key, "must be at least " + std::to_string(min));
}

Json Counter::Write(int value) const {
    return value;
}

void Float::Read(const Json& v, float& out, const FieldPlace& at, const std::string& key) const {
    if (!v.is_number()) at.Fail(key, "expected a number");
    double value = v.get<double>();
    // Written as a negated `<=` so that NaN, for which every such comparison is false, is refused
    // too.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) at.Fail(key, "out of range");
    out = static_cast<float>(value);
}

void Float::Check(float value, const FieldPlace& at, const std::string& key) const {
    // With `min` 0, a value of 0 passes normally but fails when `minExcluded` is set.
    bool low = minExcluded ? value > min : value >= min;
    if (low && value <= max) return;
    bool hasLo = min != std::numeric_limits<float>::lowest();
    bool hasHi = max != std::numeric_limits<float>::max();
    // Fail throws, so the general message below is reached only when this one does not apply.
    if (minExcluded && !hasHi) at.Fail(key, "must be above " + NumberText(min));
    at.Fail(key, RangeProblem(NumberText(min), NumberText(max), hasLo, hasHi));
}

Json Float::Write(float value) const {
    return value;
}

void Double::Read(const Json& v, double& out, const FieldPlace& at, const std::string& key) const {
    if (!v.is_number()) at.Fail(key, "expected a number");
    out = v.get<double>();
}

Json Double::Write(double value) const {
    return value;
}

void Bool::Read(const Json& v, bool& out, const FieldPlace& at, const std::string& key) const {
    if (!v.is_boolean()) at.Fail(key, "expected true or false");
    out = v.get<bool>();
}

Json Bool::Write(bool value) const {
    return value;
}

void Text::Read(const Json& v, std::string& out, const FieldPlace& at,
                const std::string& key) const {
    if (!v.is_string()) at.Fail(key, "expected a text");
    out = v.get<std::string>();
}

void Text::Check(const std::string& value, const FieldPlace& at, const std::string& key) const {
    // `emptyProblem` is both switch and message: null lets an empty text through, otherwise its
    // words are the error.
    if (emptyProblem && value.empty()) at.Fail(key, emptyProblem);
}

Json Text::Write(const std::string& value) const {
    return value;
}

void Color::Read(const Json& v, glm::vec4& out, const FieldPlace& at,
                 const std::string& key) const {
    // Starting from ones gives a list of three numbers an alpha of 1: [0.2, 0.4, 0.6] is read as
    // opaque.
    glm::vec4 color(1.0f);
    if (v.is_string() && ParseHexColor(v.get<std::string>(), color)) {
        out = color;
        return;
    }
    // A text that is not a valid hex colour also gets here, fails the array test and ends in the
    // shared error below.
    if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
        std::all_of(v.begin(), v.end(), IsFloatNumber)) {
        for (size_t i = 0; i < v.size(); ++i) color[static_cast<int>(i)] = v[i].get<float>();
        out = color;
        return;
    }
    at.Fail(key, "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
}

Json Color::Write(const glm::vec4& value) const {
    return {value.r, value.g, value.b, value.a};
}

void Vec3::Read(const Json& v, glm::vec3& out, const FieldPlace& at, const std::string& key) const {
    // The size is settled first, so the indexing below stays inside the list, and IsFloatNumber
    // ensures that the entries fit a float.
    if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), IsFloatNumber))
        at.Fail(key, "expected a list of three numbers");
    for (int i = 0; i < 3; ++i) out[i] = v[static_cast<size_t>(i)].get<float>();
}

Json Vec3::Write(const glm::vec3& value) const {
    return {value.x, value.y, value.z};
}

void Vec2::Read(const Json& v, glm::vec2& out, const FieldPlace& at, const std::string& key) const {
    if (!v.is_array() || v.size() != 2 || !std::all_of(v.begin(), v.end(), IsFloatNumber))
        at.Fail(key, "expected a list of two numbers");
    out = {v[0].get<float>(), v[1].get<float>()};
}

Json Vec2::Write(const glm::vec2& value) const {
    return {value.x, value.y};
}

void NodeRef::ReadName(const Json& v, std::string& out, const FieldPlace& at,
                       const std::string& key) {
    // Only the name is taken; whether a node bears it is not looked up here.
    if (!v.is_string()) at.Fail(key, "expected a node's name");
    out = v.get<std::string>();
}

Json NodeRef::Write(const std::string& value) const {
    return value;
}

}  // namespace engine
