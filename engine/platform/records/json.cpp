/*
 * Implements a JSON value as a type tag and a union, where type_ says which union member is live.
 * Texts, arrays and objects sit on the heap and belong to exactly one value: copying duplicates
 * the whole tree, moving hands over the pointer and leaves null behind, and Release frees it.
 * Objects are vectors of members searched from the front, which preserves key order. Const lookups
 * answer a miss with a shared null, while the mutable ones turn a null into the container they
 * need. Parsing and writing are passed to ParseJsonText and WriteJsonText.
 */
#include "engine/platform/records/json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "engine/platform/records/json_text.h"

namespace engine {

namespace {

// A static, because the const lookups return references and need something that outlives the call.
const Json& NullJson() {
    static const Json null;
    return null;
}

const Json::Object& NoMembers() {
    static const Json::Object none;
    return none;
}

// Converting an out-of-range double to an integer is undefined, so the ends are handled first and
// NaN gives 0. The comparisons include equality because the largest long long rounds up to 2^63 as
// a double: a value of exactly 2^63 must take the limit, not reach the cast.
template <class T>
T Saturated(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (value >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// A whole number of any kind as T, past T's range at its end.
template <class T>
T WholeAs(const Json::Type type, long long integer, unsigned long long whole, double number) {
    using Limits = std::numeric_limits<T>;
    switch (type) {
        case Json::Type::Integer:
            if constexpr (std::is_signed_v<T>) {
                if (integer < static_cast<long long>(Limits::min())) return Limits::min();
                if (integer > static_cast<long long>(Limits::max())) return Limits::max();
            } else {
                // Negative values are settled first; cast to unsigned, -5 would turn into a huge
                // number instead of 0.
                if (integer < 0) return 0;
                if (static_cast<unsigned long long>(integer) > Limits::max()) return Limits::max();
            }
            return static_cast<T>(integer);
        case Json::Type::Unsigned:
            // For example, 3000000000 read as a 32-bit int gives 2147483647.
            if (whole > static_cast<unsigned long long>(Limits::max())) return Limits::max();
            return static_cast<T>(whole);
        // The callers check is_number() first, so only Float arrives here; its fraction is cut,
        // 2.9 giving 2.
        default:
            return Saturated<T>(number);
    }
}

}  // namespace

std::string JsonParseError::message() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + problem;
}

// ---- Making, copying and freeing.

Json::Json(const char* text) : Json(std::string(text)) {}

Json::Json(std::string_view text) : Json(std::string(text)) {}

Json::Json(std::string text) : type_(Type::String) {
    value_.text = new std::string(std::move(text));
}

Json::Json(Array entries) : type_(Type::Array) {
    value_.entries = new Array(std::move(entries));
}

Json::Json(Object members) : type_(Type::Object) {
    value_.members = new Object(std::move(members));
}

// The choice rests on shape alone: a list whose entries are all two-entry arrays starting with a
// text becomes an object, even if a list of pairs was meant. Json::array(...) makes an array
// whatever the entries are.
Json::Json(std::initializer_list<Json> entries) {
    const bool pairs =
        entries.size() > 0 && std::all_of(entries.begin(), entries.end(), [](const Json& e) {
            return e.is_array() && e.size() == 2 && (*e.value_.entries)[0].is_string();
        });
    if (!pairs) {
        *this = Json(Array(entries.begin(), entries.end()));
        return;
    }
    Json object = Json::object();
    for (const Json& entry : entries) {
        const Array& pair = *entry.value_.entries;
        // A repeated key keeps its first position and takes the last value.
        object[*pair[0].value_.text] = pair[1];
    }
    *this = std::move(object);
}

Json Json::array(std::initializer_list<Json> entries) {
    return Json(Array(entries.begin(), entries.end()));
}

Json::Json(const Json& other) {
    CopyFrom(other);
}

Json& Json::operator=(const Json& other) {
    if (this != &other) {
        // Copied before anything is freed: if an allocation throws, this value is unchanged, and
        // `other` may be an entry inside this value.
        Json copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Json& Json::operator=(Json&& other) noexcept {
    if (this != &other) {
        Release();
        type_ = other.type_;
        value_ = other.value_;
        // Both values now hold the same pointer; making the source null stops its destructor from
        // freeing it a second time.
        other.type_ = Type::Null;
    }
    return *this;
}

Json::~Json() {
    Release();
}

// Overwrites value_ without freeing it, so it may only be called on a value that owns nothing, as
// the copy constructor does.
void Json::CopyFrom(const Json& other) {
    switch (other.type_) {
        case Type::String:
            value_.text = new std::string(*other.value_.text);
            break;
        case Type::Array:
            value_.entries = new Array(*other.value_.entries);
            break;
        case Type::Object:
            value_.members = new Object(*other.value_.members);
            break;
        default:
            value_ = other.value_;
            break;
    }
    // Set last, so that a throwing allocation never leaves a type that claims a pointer which was
    // not stored.
    type_ = other.type_;
}

// Deleting an array or object runs the destructors of its entries, so this recurses as deep as the
// value nests. Ending as Null makes a second call do nothing.
void Json::Release() noexcept {
    switch (type_) {
        case Type::String:
            delete value_.text;
            break;
        case Type::Array:
            delete value_.entries;
            break;
        case Type::Object:
            delete value_.members;
            break;
        default:
            break;
    }
    type_ = Type::Null;
}

// ---- Reading values.

void Json::Refuse(const char* wanted) const {
    static constexpr const char* kNames[] = {"null",     "a boolean", "a number", "a number",
                                             "a number", "a text",    "an array", "an object"};
    // The names are indexed by the numeric value of Type, so their order must follow the
    // enumeration; Integer, Unsigned and Float all read "a number".
    throw JsonError(std::string("expected ") + wanted + ", the value is " +
                    kNames[static_cast<int>(type_)]);
}

size_t Json::size() const {
    switch (type_) {
        case Type::Null:
            return 0;
        case Type::Array:
            return value_.entries->size();
        case Type::Object:
            return value_.members->size();
        default:
            return 1;
    }
}

bool Json::empty() const {
    return size() == 0;
}

// Compares keys one by one, so the cost grows with the number of members. The pointer lasts only
// until members are added or erased.
const Json* Json::find(std::string_view key) const {
    if (type_ != Type::Object) return nullptr;
    for (const Member& member : *value_.members)
        if (member.first == key) return &member.second;
    return nullptr;
}

Json* Json::find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).find(key));
}

const Json& Json::at(std::string_view key) const {
    if (const Json* value = find(key)) return *value;
    // The kind is checked after the failed lookup only to pick the message: not an object at all,
    // or an object without this key.
    if (type_ != Type::Object) Refuse("an object");
    throw JsonError("no member \"" + std::string(key) + "\"");
}

Json& Json::at(std::string_view key) {
    return const_cast<Json&>(std::as_const(*this).at(key));
}

Json& Json::operator[](std::string_view key) {
    if (Json* value = find(key)) return *value;
    // ObjectRef turns null into an object and throws for any other kind. Adding a member may move
    // the others in memory, so references from earlier calls must not be kept across this one.
    return ObjectRef().emplace_back(std::string(key), Json()).second;
}

const Json& Json::operator[](std::string_view key) const {
    const Json* value = find(key);
    return value ? *value : NullJson();
}

size_t Json::erase(std::string_view key) {
    if (type_ != Type::Object) return 0;
    Object& members = *value_.members;
    auto it = std::find_if(members.begin(), members.end(),
                           [&](const Member& m) { return m.first == key; });
    if (it == members.end()) return 0;
    members.erase(it);
    return 1;
}

const Json::Object& Json::items() const {
    return type_ == Type::Object ? *value_.members : NoMembers();
}

const Json& Json::at(size_t index) const {
    if (type_ != Type::Array) Refuse("an array");
    if (index >= value_.entries->size())
        throw JsonError("no entry " + std::to_string(index) + " in a list of " +
                        std::to_string(value_.entries->size()));
    return (*value_.entries)[index];
}

Json& Json::at(size_t index) {
    return const_cast<Json&>(std::as_const(*this).at(index));
}

Json& Json::operator[](size_t index) {
    Array& entries = ArrayRef();
    // Index 3 on a list of two entries makes it four long, with nulls at 2 and 3. As with any
    // growth, earlier references to entries may become invalid.
    if (index >= entries.size()) entries.resize(index + 1);
    return entries[index];
}

const Json& Json::operator[](size_t index) const {
    if (type_ != Type::Array || index >= value_.entries->size()) return NullJson();
    return (*value_.entries)[index];
}

void Json::push_back(Json entry) {
    ArrayRef().push_back(std::move(entry));
}

const Json* Json::begin() const {
    // For other kinds begin and end are both null pointers, so a range loop runs zero times.
    return type_ == Type::Array ? value_.entries->data() : nullptr;
}

const Json* Json::end() const {
    return type_ == Type::Array ? value_.entries->data() + value_.entries->size() : nullptr;
}

Json* Json::begin() {
    return const_cast<Json*>(std::as_const(*this).begin());
}

Json* Json::end() {
    return const_cast<Json*>(std::as_const(*this).end());
}

Json::Array& Json::ArrayRef() {
    // Only null is converted; a number or text is refused rather than silently replaced by an
    // array.
    if (type_ == Type::Null) *this = array();
    if (type_ != Type::Array) Refuse("an array");
    return *value_.entries;
}

Json::Object& Json::ObjectRef() {
    if (type_ == Type::Null) *this = object();
    if (type_ != Type::Object) Refuse("an object");
    return *value_.members;
}

template <>
bool Json::get<bool>() const {
    if (type_ != Type::Boolean) Refuse("true or false");
    return value_.boolean;
}

template <>
double Json::get<double>() const {
    switch (type_) {
        case Type::Integer:
            // Whole numbers beyond 2^53 may be rounded, as a double has 53 bits of precision.
            return static_cast<double>(value_.integer);
        case Type::Unsigned:
            return static_cast<double>(value_.whole);
        case Type::Float:
            return value_.number;
        default:
            Refuse("a number");
    }
}

template <>
float Json::get<float>() const {
    return static_cast<float>(get<double>());
}

template <>
long long Json::get<long long>() const {
    if (!is_number()) Refuse("a number");
    return WholeAs<long long>(type_, value_.integer, value_.whole, value_.number);
}

// int64_t is long on some platforms and long long on others, so both need a specialisation; the
// same holds for the unsigned pair.
template <>
long Json::get<long>() const {
    if (!is_number()) Refuse("a number");
    return WholeAs<long>(type_, value_.integer, value_.whole, value_.number);
}

template <>
int Json::get<int>() const {
    if (!is_number()) Refuse("a number");
    return WholeAs<int>(type_, value_.integer, value_.whole, value_.number);
}

template <>
unsigned long long Json::get<unsigned long long>() const {
    if (!is_number()) Refuse("a number");
    return WholeAs<unsigned long long>(type_, value_.integer, value_.whole, value_.number);
}

template <>
unsigned long Json::get<unsigned long>() const {
    if (!is_number()) Refuse("a number");
    return WholeAs<unsigned long>(type_, value_.integer, value_.whole, value_.number);
}

const std::string& Json::get_string() const {
    if (type_ != Type::String) Refuse("a text");
    return *value_.text;
}

template <>
std::string Json::get<std::string>() const {
    return get_string();
}

bool operator==(const Json& a, const Json& b) {
    using Type = Json::Type;
    if (a.is_number() && b.is_number()) {
        // Once one side is a Float both are compared as doubles, so the Integer 9007199254740993
        // equals the Float 9007199254740992.0: it rounds to that value.
        if (a.type_ == Type::Float || b.type_ == Type::Float)
            return a.get<double>() == b.get<double>();
        if (a.type_ == b.type_)
            return a.type_ == Type::Integer ? a.value_.integer == b.value_.integer
                                            : a.value_.whole == b.value_.whole;
        // One signed, one unsigned: equal when the signed one is not negative and the same.
        const long long s = a.type_ == Type::Integer ? a.value_.integer : b.value_.integer;
        const unsigned long long u = a.type_ == Type::Unsigned ? a.value_.whole : b.value_.whole;
        // Without the sign test, -1 would convert to 18446744073709551615 and equal that unsigned
        // value.
        return s >= 0 && static_cast<unsigned long long>(s) == u;
    }
    if (a.type_ != b.type_) return false;
    switch (a.type_) {
        case Type::Null:
            return true;
        case Type::Boolean:
            return a.value_.boolean == b.value_.boolean;
        case Type::String:
            return *a.value_.text == *b.value_.text;
        case Type::Array:
            return *a.value_.entries == *b.value_.entries;
        case Type::Object: {
            const Json::Object& am = *a.value_.members;
            // With equal sizes and no repeated keys, finding each member of one object in the
            // other is enough to prove them equal in any order.
            if (am.size() != b.value_.members->size()) return false;
            return std::all_of(am.begin(), am.end(), [&](const Json::Member& m) {
                const Json* other = b.find(m.first);
                return other && *other == m.second;
            });
        }
        default:
            return false;
    }
}

// ---- Text.

std::optional<Json> Json::try_parse(std::string_view text, JsonParseError* error, int max_depth) {
    return ParseJsonText(text, error, max_depth);
}

Json Json::parse(std::string_view text, int max_depth) {
    JsonParseError error;
    std::optional<Json> value = ParseJsonText(text, &error, max_depth);
    // The parser's line and column go into the exception text; try_parse reports the same failure
    // without throwing.
    if (!value) throw JsonError("not JSON: " + error.message());
    return std::move(*value);
}

std::string Json::dump(int indent) const {
    std::string out;
    WriteJsonText(*this, indent, out);
    return out;
}

std::ostream& operator<<(std::ostream& out, const Json& value) {
    return out << value.dump();
}

}  // namespace engine
