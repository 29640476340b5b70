// Json: one JSON value of the game's files (assets, the save record, preferences, logs). An
// object keeps its keys in the order they were first set, so a record is written in the order
// of its field list; a key repeated in a file keeps its last value. Parsing is strict JSON with
// a nesting limit; dump writes compact text or text indented by a number of spaces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A value used as a kind it is not (get<std::string>() of a number, at() of a missing key), or
// text that does not parse (Json::parse).
class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where and why a text is not JSON.
struct JsonParseError {
    enum class Kind { Syntax, TooDeep };
    Kind kind = Kind::Syntax;
    size_t line = 0;    // from 1
    size_t column = 0;  // from 1, in bytes
    std::string problem;
    // "line 3, column 7: expected ':' after a key"
    std::string message() const;
};

class Json {
  public:
    enum class Type : unsigned char {
        Null, Boolean, Integer, Unsigned, Float, String, Array, Object
    };
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;

    // Deeper than any of the game's files by far; a file nested deeper is refused as it is
    // read, so reading, writing and freeing a value never recurse without bound.
    static constexpr int kMaxDepth = 512;

    Json() noexcept {}
    Json(std::nullptr_t) noexcept {}
    // Only bool itself: a pointer must not turn into one.
    template <class B>
        requires std::is_same_v<B, bool>
    Json(B value) noexcept : type_(Type::Boolean) {
        value_.boolean = value;
    }
    Json(int value) noexcept : Json(static_cast<long long>(value)) {}
    Json(long value) noexcept : Json(static_cast<long long>(value)) {}
    Json(long long value) noexcept : type_(Type::Integer) { value_.integer = value; }
    Json(unsigned value) noexcept : Json(static_cast<unsigned long long>(value)) {}
    Json(unsigned long value) noexcept : Json(static_cast<unsigned long long>(value)) {}
    Json(unsigned long long value) noexcept : type_(Type::Unsigned) { value_.whole = value; }
    Json(double value) noexcept : type_(Type::Float) { value_.number = value; }
    Json(float value) noexcept : Json(static_cast<double>(value)) {}
    Json(const char* text);
    Json(std::string_view text);
    Json(std::string text);
    explicit Json(Array entries);
    explicit Json(Object members);
    // A list of values that each make a Json (std::vector<int>, std::vector<std::string>, ...).
    template <class T>
        requires std::is_constructible_v<Json, const T&>
    Json(const std::vector<T>& entries) : Json(Array{}) {
        for (const T& entry : entries) push_back(Json(entry));
    }
    // An object when every entry is a pair [text, value] (and there is at least one), else an
    // array: Json{{"x", 1}, {"y", 2}} is {"x": 1, "y": 2}, Json{1, 2} is [1, 2].
    Json(std::initializer_list<Json> entries);

    Json(const Json& other);
    Json(Json&& other) noexcept : type_(other.type_), value_(other.value_) {
        other.type_ = Type::Null;
    }
    Json& operator=(const Json& other);
    Json& operator=(Json&& other) noexcept;
    ~Json();

    static Json array() { return Json(Array{}); }
    static Json array(std::initializer_list<Json> entries);
    static Json object() { return Json(Object{}); }

    // Strict JSON (RFC 8259) in UTF-8; a UTF-8 byte order mark at the start is passed over.
    // Nothing but white space may follow the value; containers may nest max_depth deep.
    static std::optional<Json> try_parse(std::string_view text, JsonParseError* error = nullptr,
                                         int max_depth = kMaxDepth);
    // The same, throwing JsonError with the error's message.
    static Json parse(std::string_view text, int max_depth = kMaxDepth);

    // Compact ({"a":1,"b":[1,2]}) when indent < 0, else one entry to a line, each level
    // indented by `indent` spaces more. Numbers that are not finite are written as null, and
    // in a text each byte that is not UTF-8 as U+FFFD.
    std::string dump(int indent = -1) const;

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::Null; }
    bool is_boolean() const { return type_ == Type::Boolean; }
    // Integer and Unsigned are both whole numbers; Float is one written with a fraction or an
    // exponent (or too large for 64 bits).
    bool is_number() const { return is_number_integer() || type_ == Type::Float; }
    bool is_number_integer() const { return type_ == Type::Integer || type_ == Type::Unsigned; }
    bool is_number_unsigned() const { return type_ == Type::Unsigned; }
    bool is_number_float() const { return type_ == Type::Float; }
    bool is_string() const { return type_ == Type::String; }
    bool is_array() const { return type_ == Type::Array; }
    bool is_object() const { return type_ == Type::Object; }

    // Entries of an array or object; 0 for null, 1 for any other value.
    size_t size() const;
    bool empty() const;

    // Members of an object (an object's lookups; other kinds have no members).
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    const Json* find(std::string_view key) const;
    Json* find(std::string_view key);
    // Throws JsonError when absent.
    const Json& at(std::string_view key) const;
    Json& at(std::string_view key);
    // Null becomes an object; a missing key is added (null) at the end.
    Json& operator[](std::string_view key);
    // A missing key (or a value that is no object) reads as null.
    const Json& operator[](std::string_view key) const;
    // How many members went (0 or 1).
    size_t erase(std::string_view key);
    // The members in order; none for other kinds. Use as `for (const auto& [key, value] : ...)`.
    const Object& items() const;

    // Entries of an array. at() throws JsonError past the end; the const [] reads null there.
    const Json& at(size_t index) const;
    Json& at(size_t index);
    // Null becomes an array, which grows with nulls to hold `index`.
    Json& operator[](size_t index);
    const Json& operator[](size_t index) const;
    // Null becomes an array.
    void push_back(Json entry);
    // An array's entries; other kinds have none.
    const Json* begin() const;
    const Json* end() const;
    Json* begin();
    Json* end();

    // The value as T: bool from a boolean; int, int64_t, uint64_t, float and double from any
    // number (a fraction is cut, a value past T's range saturates); std::string from a text.
    // Another kind throws JsonError.
    template <class T>
    T get() const;
    // A text's own string; another kind throws JsonError.
    const std::string& get_string() const;

    // Equal kinds and values; numbers compare by value (1 == 1.0), objects whatever the order
    // of their keys.
    friend bool operator==(const Json& a, const Json& b);

  private:
    void Release() noexcept;
    void CopyFrom(const Json& other);
    Array& ArrayRef();
    Object& ObjectRef();
    [[noreturn]] void Refuse(const char* wanted) const;

    Type type_ = Type::Null;
    union Value {
        bool boolean;
        long long integer;
        unsigned long long whole;
        double number;
        std::string* text;
        Array* entries;
        Object* members;
    } value_{};
};

template <>
bool Json::get<bool>() const;
template <>
int Json::get<int>() const;
template <>
long Json::get<long>() const;
template <>
long long Json::get<long long>() const;
template <>
unsigned long Json::get<unsigned long>() const;
template <>
unsigned long long Json::get<unsigned long long>() const;
template <>
float Json::get<float>() const;
template <>
double Json::get<double>() const;
template <>
std::string Json::get<std::string>() const;

// For test failures: the compact text.
std::ostream& operator<<(std::ostream& out, const Json& value);

}  // namespace engine
