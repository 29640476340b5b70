/*
 * Converts values between JSON and C++ records, with one codec per value type and plain loops that
 * walk a field table through untyped pointers. In a codec, Read settles the JSON type and whether
 * the value can be held, while Check applies the configured bounds. A strict load therefore runs
 * ReadFields and then CheckFields over the whole record, and the first problem is thrown through
 * FieldPlace::Fail as an AssetError. ReadFieldsLeniently instead does both steps field by field in
 * a scratch record and drops a field that fails.
 */
#include "engine/platform/records/json_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/records/decimal_text.h"

namespace engine {

// The codecs rely on this throwing: after a failed type test they go straight on to convert the
// value, with no return in between.
void FieldPlace::Fail(const std::string& key, const std::string& problem) const {
    throw AssetError(path_, prefix_ + key, problem);
}

std::string EntryKey(const std::string& key, size_t index) {
    return key + "[" + std::to_string(index) + "]";
}

// A count equal to maxCount passes. maxCount must not be negative, since the cast would turn it
// into a huge limit.
void CheckListCount(size_t count, int maxCount, const FieldPlace& at, const std::string& key) {
    if (count > static_cast<size_t>(maxCount))
        at.Fail(key, "must hold at most " + std::to_string(maxCount) + " entries, has " +
                         std::to_string(count));
}

// List codecs call this before sizing their vector, so an overlong list is refused before room is
// made for it.
void CheckListToRead(const Json& v, const FieldPlace& at, const std::string& key) {
    if (!v.is_array()) at.Fail(key, "expected a list");
    CheckListCount(v.size(), kMaxListEntries, at, key);
}

// The caller must supply v.size() constructed values, spaced stride bytes apart. Entries get no
// FieldLoad, so a codec that needs one to resolve names cannot succeed inside a list.
void ReadListEntries(const Json& v, void* first, size_t stride, const void* codec,
                     const CodecOps& ops, const FieldPlace& at, const std::string& key) {
    char* value = static_cast<char*>(first);
    for (size_t i = 0; i < v.size(); ++i, value += stride)
        ops.read(codec, v[i], value, at, EntryKey(key, i), nullptr);
}

void CheckListEntries(const void* first, size_t stride, size_t count, const void* codec,
                      void (*check)(const void*, const void*, const FieldPlace&,
                                    const std::string&),
                      const FieldPlace& at, const std::string& key) {
    const char* value = static_cast<const char*>(first);
    for (size_t i = 0; i < count; ++i, value += stride) check(codec, value, at, EntryKey(key, i));
}

namespace {

// Shortest form that still reads as a fraction: 0.1, 2.0, 1e+09.
std::string NumberText(double value) {
    std::string s = GeneralText(value);
    // A text with an exponent is left alone, as ".0" after "1e+09" would not be a number.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

// The last line assumes an upper bound exists, so callers come here only after a bound was broken.
// With min 1 and no max the text is "must be at least 1".
std::string RangeProblem(const std::string& lo, const std::string& hi, bool hasLo, bool hasHi) {
    if (hasLo && hasHi) return "must be " + lo + " to " + hi;
    if (hasLo) return "must be at least " + lo;
    return "must be at most " + hi;
}

// A number a float holds: a larger one would read as infinity, which JSON cannot write back.
bool IsFloatNumber(const Json& v) {
    // The comparison is made as double, before any narrowing, and is false for NaN.
    return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// Accepts '#' plus six or eight hex digits, in either case. Six digits fill three channels and
// leave alpha at 1; out is written only once every digit has proved valid.
bool ParseHexColor(const std::string& text, glm::vec4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        // Channel i takes the characters at 1 + 2i and 2 + 2i. In "#56B4E9" channel 0 reads '5'
        // and '6', giving 5 * 16 + 6 = 86, stored as 86 / 255.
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
    // The range is tested at 64 bits, because after the cast to int a large value could no longer
    // be told from a valid one.
    if (value < INT32_MIN || value > INT32_MAX) at.Fail(key, "out of range");
    out = static_cast<int>(value);
}

// A bound left at the limit of int counts as unset, so the message mentions only limits that were
// really given.
void Int::Check(int value, const FieldPlace& at, const std::string& key) const {
    if (value >= min && value <= max) return;
    at.Fail(key, RangeProblem(std::to_string(min), std::to_string(max),
                              min != std::numeric_limits<int>::min(),
                              max != std::numeric_limits<int>::max()));
}

Json Int::Write(int value) const {
    return value;
}

// Unlike Int, a whole number outside the range is pulled to the nearest limit instead of refused:
// with min 0, -5 reads as 0 and 3000000000 as 2147483647.
void Counter::Read(const Json& v, int& out, const FieldPlace& at, const std::string& key) const {
    if (!v.is_number_integer()) at.Fail(key, "expected a whole number");
    out = static_cast<int>(std::clamp<int64_t>(v.get<int64_t>(), min, INT32_MAX));
}

// Read has already raised a value from the file to min, so this catches values that came from
// elsewhere, such as a default kept because the key was absent.
void Counter::Check(int value, const FieldPlace& at, const std::string& key) const {
    if (value < min) at.Fail(key, "must be at least " + std::to_string(min));
}

Json Counter::Write(int value) const {
    return value;
}

void Float::Read(const Json& v, float& out, const FieldPlace& at, const std::string& key) const {
    if (!v.is_number()) at.Fail(key, "expected a number");
    double value = v.get<double>();
    // Written as a negated "<=" so that NaN, which fails every comparison, is refused along with
    // numbers too large for a float.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) at.Fail(key, "out of range");
    out = static_cast<float>(value);
}

void Float::Check(float value, const FieldPlace& at, const std::string& key) const {
    // With minExcluded the lower bound itself is out: min 0 refuses 0 with "must be above 0.0".
    // NaN fails either form and is refused.
    bool low = minExcluded ? value > min : value >= min;
    if (low && value <= max) return;
    // lowest() and max() stand for "no bound"; numeric_limits<float>::min() would be the smallest
    // positive value, not the most negative one.
    bool hasLo = min != std::numeric_limits<float>::lowest();
    bool hasHi = max != std::numeric_limits<float>::max();
    if (minExcluded && !hasHi) at.Fail(key, "must be above " + NumberText(min));
    at.Fail(key, RangeProblem(NumberText(min), NumberText(max), hasLo, hasHi));
}

Json Float::Write(float value) const {
    return value;
}

// The number is taken at full width, so there is no range test as in Float.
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
    // emptyProblem is both switch and message: when null, an empty text is allowed.
    if (emptyProblem && value.empty()) at.Fail(key, emptyProblem);
}

Json Text::Write(const std::string& value) const {
    return value;
}

namespace {

// "0.337" for 86 / 255: three places, trailing zeros dropped.
std::string UnitText(double value) {
    // Rounding to whole thousandths first keeps the digits exact: 86 / 255 = 0.3372... becomes
    // 337, then "0" and "337" around the point.
    const long long thousandths = std::llround(value * 1000.0);
    std::string s = std::to_string(thousandths / 1000) + "." + PaddedDecimal(thousandths % 1000, 3);
    while (s.back() == '0') s.pop_back();
    // The point stops the loop above from eating zeros of the whole part: 1.0 goes "1.000", "1.",
    // "1", and 0 ends as "0".
    if (s.back() == '.') s.pop_back();
    return s;
}

// What to write instead of a colour given as 0 to 255, e.g. [86, 180, 233].
std::string ByteColorProblem(const Json& v) {
    std::string unit = "[";
    std::string hex = "\"#";
    for (size_t i = 0; i < v.size(); ++i) {
        // Clamping keeps the rounded byte within 0 to 255, so both digit lookups below stay inside
        // the sixteen hex characters.
        const double byte = std::clamp(v[i].get<double>(), 0.0, 255.0);
        unit += (i ? ", " : "") + UnitText(byte / 255.0);
        const unsigned rounded = static_cast<unsigned>(std::lround(byte));
        // High digit, then low: 180 gives 180 >> 4 = 11, 'B', and 180 & 15 = 4, '4'. The list [86,
        // 180, 233] comes out as [0.337, 0.706, 0.914] or "#56B4E9".
        hex += "0123456789ABCDEF"[rounded >> 4];
        hex += "0123456789ABCDEF"[rounded & 15];
    }
    return "colour components lie from 0 to 1, not 0 to 255: write " + unit + "] or " + hex +
           "\"";
}

}  // namespace

void Color::Read(const Json& v, glm::vec4& out, const FieldPlace& at,
                 const std::string& key) const {
    // Starting from ones gives a list of three numbers an alpha of 1.
    glm::vec4 color(1.0f);
    if (v.is_string() && ParseHexColor(v.get<std::string>(), color)) {
        out = color;
        return;
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
        std::all_of(v.begin(), v.end(), IsFloatNumber)) {
        // One component above 1 is enough to take the whole list for bytes. This test comes before
        // the one for negatives, so [300, -5, 0] gets the advice on rewriting it.
        const bool bytes = std::any_of(v.begin(), v.end(), [](const Json& c) {
            return c.get<double>() > 1.0;
        });
        if (bytes) at.Fail(key, ByteColorProblem(v));
        if (std::any_of(v.begin(), v.end(), [](const Json& c) { return c.get<double>() < 0.0; }))
            at.Fail(key, "colour components lie from 0 to 1");
        for (size_t i = 0; i < v.size(); ++i) color[static_cast<int>(i)] = v[i].get<float>();
        out = color;
        return;
    }
    // Everything else ends here, including a string that is not a well-formed hex colour and a
    // list of the wrong length.
    at.Fail(key, "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1)");
}

Json Color::Write(const glm::vec4& value) const {
    return {value.r, value.g, value.b, value.a};
}

void Vec3::Read(const Json& v, glm::vec3& out, const FieldPlace& at, const std::string& key) const {
    // All entries are tested before the first is stored, so a refused list leaves out untouched.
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

void NodeRef::Read(const Json& v, std::string& out, const FieldPlace& at, const std::string& key,
                   const FieldLoad* load) const {
    if (!v.is_string()) at.Fail(key, "expected a node's name");
    out = v.get<std::string>();
    // Without a load every name is refused, so a record with node names must be read through
    // ReadKnownFields with a FieldLoad; ReadFields passes none. out already holds the name when
    // this fails.
    if (!load || !load->HasNode(out)) at.Fail(key, "no node named \"" + out + "\"");
}

Json NodeRef::Write(const std::string& value) const {
    return value;
}

// ---- The loops over a field table.

void RefuseUnknownKeys(const Json& object, const FieldPlace& at,
                       std::initializer_list<const FieldTable*> tables) {
    for (const auto& item : object.items()) {
        const std::string& key = item.first;
        // A key is accepted if any one table has it, which lets several tables share one object;
        // each can then be read with ReadKnownFields, which ignores the others' keys.
        if (std::none_of(tables.begin(), tables.end(),
                         [&](const FieldTable* t) { return t->Has(key); }))
            at.Fail(key, "unknown field");
    }
}

void ReadKnownFields(const FieldTable& table, const Json& object, void* record,
                     const FieldPlace& at, const FieldLoad* load) {
    // The walk follows the table, not the file, so the order of keys in the JSON does not decide
    // which problem is reported first.
    for (const FieldDesc& f : table) {
        const Json* it = object.find(f.key);
        if (!it) {
            // Only a Required field must be present; any other absent field keeps what the record
            // already holds.
            if (f.presence == Presence::Required) at.Fail(f.key, "missing");
            continue;
        }
        f.ops->read(f.codec, *it, f.In(record), at, f.key, load);
    }
}

void ReadFields(const FieldTable& table, const Json& object, void* record, const FieldPlace& at) {
    // Done first, so a misspelt key is reported before the record is changed, and before the field
    // it was meant for is reported missing.
    RefuseUnknownKeys(object, at, {&table});
    ReadKnownFields(table, object, record, at, nullptr);
}

void CheckFields(const FieldTable& table, const void* record, const FieldPlace& at) {
    // Fields absent from the file are checked too, so a default outside its bounds also fails. The
    // record's own rule runs last and can count on each field having passed its check.
    for (const FieldDesc& f : table) f.ops->check(f.codec, f.In(record), at, f.key);
    if (table.checkRecord) table.checkRecord(record, at);
}

// ops must come from the same field list as the table, since entry i of one serves field i of the
// other. The ops arrays end in an extra null entry, so the loop has to stop at table.count. Two
// records of an empty table are equal.
bool FieldsEqual(const FieldTable& table, const EqualOp* ops, const void* a, const void* b) {
    for (size_t i = 0; i < table.count; ++i) {
        const FieldDesc& f = table.fields[i];
        if (!ops[i](f.codec, f.In(a), f.In(b))) return false;
    }
    return true;
}

Json WriteFields(const FieldTable& table, const WriteOp* ops, const void* record) {
    Json object = Json::object();
    for (size_t i = 0; i < table.count; ++i) {
        const FieldDesc& f = table.fields[i];
        object[f.key] = ops[i](f.codec, f.In(record));
    }
    return object;
}

// Members that the table does not name keep their value in the target.
void CopyFields(const FieldTable& table, const CopyOp* ops, const void* from, void* to) {
    for (size_t i = 0; i < table.count; ++i)
        ops[i](table.fields[i].In(from), table.fields[i].In(to));
}

void ReadFieldsLeniently(const FieldTable& table, const CopyOp* ops, const Json& object,
                         void* record, void* scratch) {
    // Anything but an object leaves the record as it was.
    if (!object.is_object()) return;
    const FieldPlace at("record");
    for (size_t i = 0; i < table.count; ++i) {
        const FieldDesc& f = table.fields[i];
        const Json* it = object.find(f.key);
        if (!it) continue;
        try {
            // Reading into scratch protects the record from a codec that stores part of a value,
            // or an out-of-bounds one, before it throws. A nested record is still read strictly
            // inside, so one bad or unknown inner key drops that whole field.
            f.ops->read(f.codec, *it, f.In(scratch), at, f.key, nullptr);
            f.ops->check(f.codec, f.In(scratch), at, f.key);
            ops[i](f.In(scratch), f.In(record));
        } catch (const AssetError&) {
            // Puts the field in scratch back in step with the record. If a field limited to 5
            // holds 9, scratch takes the 9, the check throws, and the record's value is copied
            // over it. The error goes no further, and the remaining fields are still read.
            ops[i](f.In(record), f.In(scratch));
        }
    }
}

}  // namespace engine
