// Record descriptions: a record lists its fields once, and that one list reads it from JSON,
// checks its values, writes it back, compares two records and describes the file for editors
// (a JSON Schema), so a new field cannot be left out of any of them. The list is turned into a
// table of plain descriptors (key, offset, codec) walked by one loop per operation; each codec
// kind adds one set of functions, not one per field. Light (no JSON here); reading and writing
// are in json_record.h.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <string>
#include <string_view>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/platform/records/enum_names.h"
#include "engine/platform/system/type_id.h"

namespace engine {

class Json;

// Where a value sits: its file and the path of the object around it ("" at the top, "Parent."
// or "List[2]." inside), so a problem names the full field.
class FieldPlace {
  public:
    explicit FieldPlace(std::string path, std::string prefix = "")
        : path_(std::move(path)), prefix_(std::move(prefix)) {}
    const std::string& path() const { return path_; }
    const std::string& prefix() const { return prefix_; }
    // Throws engine::AssetError naming the file and prefix + key.
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;
    FieldPlace Inside(const std::string& key) const {
        return FieldPlace(path_, prefix_ + key + ".");
    }

  private:
    std::string path_;
    std::string prefix_;
};

// "key[i]", the name of a list entry.
std::string EntryKey(const std::string& key, size_t index);

// ---- Codecs: how one kind of value is read, checked, written and compared. Each has
// `using Value`, Read (types only), Check (bounds), Write and, when == is not the right
// comparison, Equal.

// A whole number in the int32 range, within [min, max].
struct Int {
    using Value = int;
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
    void Read(const Json& v, int& out, const FieldPlace& at, const std::string& key) const;
    void Check(int value, const FieldPlace& at, const std::string& key) const;
    Json Write(int value) const;
    Json Schema() const;  // its JSON Schema
};

// A count kept in a save record: a stored value past the int range saturates instead of being
// lost, one below `min` reads as `min`.
struct Counter {
    using Value = int;
    int min = 0;
    void Read(const Json& v, int& out, const FieldPlace& at, const std::string& key) const;
    void Check(int value, const FieldPlace& at, const std::string& key) const;
    Json Write(int value) const;
    Json Schema() const;  // its JSON Schema
};

// A number that fits a float, within [min, max] (above min when minExcluded).
struct Float {
    using Value = float;
    float min = std::numeric_limits<float>::lowest();
    float max = std::numeric_limits<float>::max();
    bool minExcluded = false;
    void Read(const Json& v, float& out, const FieldPlace& at, const std::string& key) const;
    void Check(float value, const FieldPlace& at, const std::string& key) const;
    Json Write(float value) const;
    Json Schema() const;  // its JSON Schema
};

struct Double {
    using Value = double;
    void Read(const Json& v, double& out, const FieldPlace& at, const std::string& key) const;
    void Check(double, const FieldPlace&, const std::string&) const {}
    Json Write(double value) const;
    Json Schema() const;  // its JSON Schema
};

struct Bool {
    using Value = bool;
    void Read(const Json& v, bool& out, const FieldPlace& at, const std::string& key) const;
    void Check(bool, const FieldPlace&, const std::string&) const {}
    Json Write(bool value) const;
    Json Schema() const;  // its JSON Schema
};

// A text; when `emptyProblem` is set an empty text is refused with it.
struct Text {
    using Value = std::string;
    const char* emptyProblem = nullptr;
    void Read(const Json& v, std::string& out, const FieldPlace& at, const std::string& key) const;
    void Check(const std::string& value, const FieldPlace& at, const std::string& key) const;
    Json Write(const std::string& value) const;
    Json Schema() const;  // its JSON Schema
};

// A colour: "#RRGGBB", "#RRGGBBAA", or three or four numbers from 0 to 1 (the 0 to 255 form a
// colour picker gives is refused with its 0-to-1 and hex spellings). Written as a list.
struct Color {
    using Value = glm::vec4;
    void Read(const Json& v, glm::vec4& out, const FieldPlace& at, const std::string& key) const;
    void Check(const glm::vec4&, const FieldPlace&, const std::string&) const {}
    Json Write(const glm::vec4& value) const;
    Json Schema() const;  // its JSON Schema
};

// Three numbers, each within the float range.
struct Vec3 {
    using Value = glm::vec3;
    void Read(const Json& v, glm::vec3& out, const FieldPlace& at, const std::string& key) const;
    void Check(const glm::vec3&, const FieldPlace&, const std::string&) const {}
    Json Write(const glm::vec3& value) const;
    Json Schema() const;  // its JSON Schema
};

// Two numbers, each within the float range.
struct Vec2 {
    using Value = glm::vec2;
    void Read(const Json& v, glm::vec2& out, const FieldPlace& at, const std::string& key) const;
    void Check(const glm::vec2&, const FieldPlace&, const std::string&) const {}
    Json Write(const glm::vec2& value) const;
    Json Schema() const;  // its JSON Schema
};

// What a file's reader offers the codecs that name something only it knows (a node, a
// sprite, an event); handed to the field list's reader. Null when no reader stands behind.
class FieldLoad {
  public:
    virtual ~FieldLoad() = default;
    virtual bool HasNode(const std::string& name) const = 0;
    // This reader as the kind a codec needs, or null when it is another kind.
    template <class T>
    const T* As() const {
        return type_ == TypeIdOf<T>() ? static_cast<const T*>(this) : nullptr;
    }

  protected:
    explicit FieldLoad(TypeId type) : type_(type) {}

  private:
    TypeId type_;  // of the class that made it
};

// The name of another node of the same file (a screen's node, say). A name the file's reader
// (FieldLoad) denies is refused. Empty when absent.
struct NodeRef {
    using Value = std::string;
    void Read(const Json& v, std::string& out, const FieldPlace& at, const std::string& key,
              const FieldLoad* load) const;
    void Check(const std::string&, const FieldPlace&, const std::string&) const {}
    Json Write(const std::string& value) const;
    Json Schema() const;
};

// An enumeration stored by name; `names` gives its name table.
template <class E>
struct Enum {
    using Value = E;
    const EnumNames<E>& (*names)();
    void Read(const Json& v, E& out, const FieldPlace& at, const std::string& key) const;
    void Check(E, const FieldPlace&, const std::string&) const {}
    Json Write(E value) const;
    Json Schema() const;  // its JSON Schema
};
template <class E>
Enum(const EnumNames<E>& (*)()) -> Enum<E>;

// More entries than any list of the game's files holds by far (the longest has under 100):
// a longer list is damage, refused before its entries are read (each may load a file).
inline constexpr int kMaxListEntries = 10000;

// A list whose entries use codec C, at most maxCount of them (checked with the record's other
// bounds), and never more than kMaxListEntries (refused as it is read).
template <class C>
struct List {
    using Value = std::vector<typename C::Value>;
    C entry{};
    int maxCount = std::numeric_limits<int>::max();
    void Read(const Json& v, Value& out, const FieldPlace& at, const std::string& key) const;
    void Check(const Value& value, const FieldPlace& at, const std::string& key) const;
    Json Write(const Value& value) const;
    Json Schema() const;  // its JSON Schema
    bool Equal(const Value& a, const Value& b) const;
};

// A nested object described by its own field list (R::fields unless given).
template <class R, const auto& Fields = R::fields>
struct Nested {
    using Value = R;
    void Read(const Json& v, R& out, const FieldPlace& at, const std::string& key) const;
    void Check(const R& value, const FieldPlace& at, const std::string& key) const;
    Json Write(const R& value) const;
    Json Schema() const;  // its JSON Schema
    bool Equal(const R& a, const R& b) const;
};

// The codec a field gets when it names none.
template <class M>
struct DefaultCodec;
template <>
struct DefaultCodec<int> {
    using type = Int;
};
template <>
struct DefaultCodec<float> {
    using type = Float;
};
template <>
struct DefaultCodec<double> {
    using type = Double;
};
template <>
struct DefaultCodec<bool> {
    using type = Bool;
};
template <>
struct DefaultCodec<std::string> {
    using type = Text;
};
template <>
struct DefaultCodec<glm::vec4> {
    using type = Color;
};
template <>
struct DefaultCodec<glm::vec3> {
    using type = Vec3;
};
template <>
struct DefaultCodec<glm::vec2> {
    using type = Vec2;
};
template <>
struct DefaultCodec<std::vector<float>> {
    using type = List<Float>;
};
template <>
struct DefaultCodec<std::vector<glm::vec2>> {
    using type = List<Vec2>;
};
template <>
struct DefaultCodec<std::vector<glm::vec3>> {
    using type = List<Vec3>;
};
template <>
struct DefaultCodec<std::vector<std::string>> {
    using type = List<Text>;
};
template <>
struct DefaultCodec<std::vector<glm::vec4>> {
    using type = List<Color>;
};

enum class Presence { Optional, Required };

// One stored field: its key, the member it fills, how its value is read and checked, and one
// line of meaning for the field reference and the schema. An absent optional field keeps the
// member's value; an absent required one is refused. A record T lists them as stored, in the
// order they are written:
//
//   static constexpr auto fields = std::tuple{
//       engine::Field{"towerHeight", &T::towerHeight, engine::Int{1, 200}, "floors of the tower"},
//       engine::Field{"shakeEase", &T::shakeEase, engine::Enum{&engine::EaseNames}}, ...};
//
// Rules that tie fields together go in `static void CheckRecord(const T&, const FieldPlace&)`.
// The meanings stay out of the web build: the game never shows them.
template <class T, class M, class C>
struct Field {
    static_assert(std::is_same_v<typename C::Value, M>, "the codec reads another type");
    const char* key;
    M T::*member;
    C codec;
    Presence presence;
    const char* doc;
    constexpr Field(const char* k, M T::*m, C c = {}, Presence p = Presence::Optional,
                    const char* d = nullptr)
        : key(k), member(m), codec(c), presence(p), doc(d) {}
    constexpr Field(const char* k, M T::*m, C c, const char* d)
        : Field(k, m, c, Presence::Optional, d) {}
    constexpr Field(const char* k, M T::*m, const char* d) : Field(k, m, C{}, d) {}
};
template <class T, class M>
Field(const char*, M T::*) -> Field<T, M, typename DefaultCodec<M>::type>;
template <class T, class M>
Field(const char*, M T::*, const char*) -> Field<T, M, typename DefaultCodec<M>::type>;
template <class T, class M, class C>
Field(const char*, M T::*, C) -> Field<T, M, C>;
template <class T, class M, class C>
Field(const char*, M T::*, C, const char*) -> Field<T, M, C>;
template <class T, class M, class C>
Field(const char*, M T::*, C, Presence) -> Field<T, M, C>;
template <class T, class M, class C>
Field(const char*, M T::*, C, Presence, const char*) -> Field<T, M, C>;

// At compile time, over the list as written (tests, tools).
template <class Fields, class F>
constexpr void ForEachField(const Fields& fields, F&& f) {
    std::apply([&](const auto&... field) { (f(field), ...); }, fields);
}

// ---- The table a field list becomes (FieldsOf in json_record.h): type-erased descriptors
// with the two operations every reader needs. `codec` points at the codec's values (bounds,
// names), `value` at the member inside a record. Writing, comparing, copying and describing
// have tables of their own (WritesOf, ...), made only for the records that use them.
struct CodecOps {
    void (*read)(const void* codec, const Json& v, void* value, const FieldPlace& at,
                 const std::string& key, const FieldLoad* load);
    void (*check)(const void* codec, const void* value, const FieldPlace& at,
                  const std::string& key);
};
using WriteOp = Json (*)(const void* codec, const void* value);
using EqualOp = bool (*)(const void* codec, const void* a, const void* b);
using CopyOp = void (*)(const void* from, void* to);
using SchemaOp = Json (*)(const void* codec);

struct FieldDesc {
    const char* key;
    // The field's data member pointer (an `M T::*` constant), which holds the member's offset
    // in the Itanium C++ ABI (GCC, Clang and Emscripten follow it). Pointing at it rather than
    // holding the offset keeps the table a constant: the web build then carries each table as
    // data, not as code that fills it in at first use.
    const void* member;
    const void* codec;
    const CodecOps* ops;
    Presence presence;
#ifndef __EMSCRIPTEN__
    const char* doc;  // null when the list gives none
#endif
    std::ptrdiff_t Offset() const {
        std::ptrdiff_t offset;
        std::memcpy(&offset, member, sizeof offset);
        return offset;
    }
    void* In(void* record) const { return static_cast<char*>(record) + Offset(); }
    const void* In(const void* record) const { return static_cast<const char*>(record) + Offset(); }
};

struct FieldTable {
    using CheckRecordFn = void (*)(const void* record, const FieldPlace& at);
    const FieldDesc* fields = nullptr;
    size_t count = 0;
    CheckRecordFn checkRecord = nullptr;  // T::CheckRecord
    const FieldDesc* begin() const { return fields; }
    const FieldDesc* end() const { return fields + count; }
    bool Has(std::string_view key) const {
        for (const FieldDesc& f : *this)
            if (key == f.key) return true;
        return false;
    }
};

// ---- Codec members that need no JSON.

// Refuses a list of more than maxCount entries (one function for every list kind).
void CheckListCount(size_t count, int maxCount, const FieldPlace& at, const std::string& key);

// Checks each of `count` values from `first` on, `stride` bytes apart, with `check` (a codec's
// CodecOps::check). One loop for every list kind.
void CheckListEntries(const void* first, size_t stride, size_t count, const void* codec,
                      void (*check)(const void*, const void*, const FieldPlace&,
                                    const std::string&),
                      const FieldPlace& at, const std::string& key);

template <class C>
void List<C>::Check(const Value& value, const FieldPlace& at, const std::string& key) const {
    if (value.size() > static_cast<size_t>(maxCount)) CheckListCount(value.size(), maxCount, at, key);
    if constexpr (std::is_same_v<typename C::Value, bool>) {
        for (size_t i = 0; i < value.size(); ++i) entry.Check(value[i], at, EntryKey(key, i));
    } else {
        CheckListEntries(value.data(), sizeof(typename C::Value), value.size(), &entry,
                         [](const void* codec, const void* item, const FieldPlace& at,
                            const std::string& key) {
                             static_cast<const C*>(codec)->Check(
                                 *static_cast<const typename C::Value*>(item), at, key);
                         },
                         at, key);
    }
}

template <class Codec, class V>
bool CodecEqual(const Codec& codec, const V& a, const V& b) {
    if constexpr (requires { codec.Equal(a, b); })
        return codec.Equal(a, b);
    else
        return a == b;
}

template <class C>
bool List<C>::Equal(const Value& a, const Value& b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!CodecEqual(entry, a[i], b[i])) return false;
    return true;
}

}  // namespace engine
