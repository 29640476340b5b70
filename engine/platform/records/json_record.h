// Reading and writing records through their field lists (record_fields.h): each list becomes
// one table (FieldsOf), walked by the plain loops below. Assets are read strictly: an unknown key (a misspelt one would silently keep the default), a mistyped or an
// out-of-range value is an AssetError naming the file and the field. Save records are read
// leniently: such a value keeps the record's fresh value, an unknown key is passed over.
//
//   GameplayConfiguration c = engine::ReadRecord<GameplayConfiguration>(asset);
//   engine::Json j = engine::WriteFields(c);   // keys in field-list order
#pragma once

#include <cstddef>
#include <cstring>
#include <array>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "engine/platform/records/json.h"
#include "engine/platform/records/json_asset.h"
#include "engine/platform/records/record_fields.h"

namespace engine {

// ---- One set of operations per codec kind, over type-erased values.

template <class C>
struct CodecOpsOf {
    using V = typename C::Value;
    static const C& Codec(const void* c) { return *static_cast<const C*>(c); }
    static void Read(const void* c, const Json& v, void* out, const FieldPlace& at,
                     const std::string& key, const FieldLoad* load) {
        V& value = *static_cast<V*>(out);
        if constexpr (requires { Codec(c).Read(v, value, at, key); })
            Codec(c).Read(v, value, at, key);
        else
            Codec(c).Read(v, value, at, key, load);
    }
    static void Check(const void* c, const void* value, const FieldPlace& at,
                      const std::string& key) {
        Codec(c).Check(*static_cast<const V*>(value), at, key);
    }
    static Json Write(const void* c, const void* value) {
        return Codec(c).Write(*static_cast<const V*>(value));
    }
    static bool Equal(const void* c, const void* a, const void* b) {
        return CodecEqual(Codec(c), *static_cast<const V*>(a), *static_cast<const V*>(b));
    }
    static void Copy(const void* from, void* to) {
        *static_cast<V*>(to) = *static_cast<const V*>(from);
    }
    static Json Schema(const void* c) {
        if constexpr (requires { Codec(c).Schema(); })
            return Codec(c).Schema();
        else
            return Json::object();
    }
    static constexpr CodecOps ops{&Read, &Check};
};

template <const auto& List>
inline constexpr size_t kFieldCount = std::tuple_size_v<std::remove_cvref_t<decltype(List)>>;

template <const auto& List, size_t I>
using FieldCodecOf = std::remove_cvref_t<decltype(std::get<I>(List).codec)>;

// Each codec on its own, so the table points at the codec and not at the list (whose
// meanings would then stay in the web build).
template <const auto& List, size_t I>
inline constexpr FieldCodecOf<List, I> kFieldCodec = std::get<I>(List).codec;

// Each member pointer on its own, for the table to point at (FieldDesc::member).
template <const auto& List, size_t I>
inline constexpr auto kFieldMember = std::get<I>(List).member;

template <class T>
constexpr FieldTable::CheckRecordFn CheckRecordOf() {
    if constexpr (requires(const T& r, const FieldPlace& at) { T::CheckRecord(r, at); })
        return +[](const void* r, const FieldPlace& at) {
            T::CheckRecord(*static_cast<const T*>(r), at);
        };
    else
        return nullptr;
}

template <const auto& List, size_t... I>
inline constexpr FieldDesc kFieldDescs[sizeof...(I) + 1] = {
    FieldDesc{
        std::get<I>(List).key,
        &kFieldMember<List, I>,
        &kFieldCodec<List, I>,
        &CodecOpsOf<FieldCodecOf<List, I>>::ops,
        std::get<I>(List).presence,
#ifndef __EMSCRIPTEN__
        std::get<I>(List).doc,
#endif
    }...,
    FieldDesc{},
};

// A constant: no code runs to make it.
template <class T, const auto& List, size_t... I>
inline constexpr FieldTable kFieldTable{kFieldDescs<List, I...>, sizeof...(I), CheckRecordOf<T>()};

template <class T, const auto& List, size_t... I>
const FieldTable& MakeFieldTable(std::index_sequence<I...>) {
    static_assert(((sizeof(std::get<I>(List).member) == sizeof(std::ptrdiff_t)) && ...));
    return kFieldTable<T, List, I...>;
}

// The table of T's field list (T::fields unless another list is named), made on first use.
template <class T, const auto& List = T::fields>
const FieldTable& FieldsOf() {
    return MakeFieldTable<T, List>(std::make_index_sequence<kFieldCount<List>>{});
}

// The per-field operations beyond reading, in list order, made for the records that use them.
template <const auto& List, size_t... I>
constexpr auto WriteOps(std::index_sequence<I...>) {
    return std::array<WriteOp, sizeof...(I) + 1>{&CodecOpsOf<FieldCodecOf<List, I>>::Write...,
                                                  nullptr};
}
template <const auto& List, size_t... I>
constexpr auto EqualOps(std::index_sequence<I...>) {
    return std::array<EqualOp, sizeof...(I) + 1>{&CodecOpsOf<FieldCodecOf<List, I>>::Equal...,
                                                  nullptr};
}
template <const auto& List, size_t... I>
constexpr auto CopyOps(std::index_sequence<I...>) {
    return std::array<CopyOp, sizeof...(I) + 1>{&CodecOpsOf<FieldCodecOf<List, I>>::Copy...,
                                                 nullptr};
}
template <const auto& List, size_t... I>
constexpr auto SchemaOps(std::index_sequence<I...>) {
    return std::array<SchemaOp, sizeof...(I) + 1>{&CodecOpsOf<FieldCodecOf<List, I>>::Schema...,
                                                   nullptr};
}
template <const auto& List>
inline constexpr auto kWriteOps = WriteOps<List>(std::make_index_sequence<kFieldCount<List>>{});
template <const auto& List>
inline constexpr auto kEqualOps = EqualOps<List>(std::make_index_sequence<kFieldCount<List>>{});
template <const auto& List>
inline constexpr auto kCopyOps = CopyOps<List>(std::make_index_sequence<kFieldCount<List>>{});
template <const auto& List>
inline constexpr auto kSchemaOps = SchemaOps<List>(std::make_index_sequence<kFieldCount<List>>{});

// ---- The loops, one each, over any table.

// Refuses the first key of `object` that none of the tables has.
void RefuseUnknownKeys(const Json& object, const FieldPlace& at,
                       std::initializer_list<const FieldTable*> tables);

// Reads the fields present in `object` into `record` (types only; absent ones keep their
// value), without looking at other keys. A codec that names something only the file's reader
// knows (a node, a sprite) reads through `load`.
void ReadKnownFields(const FieldTable& table, const Json& object, void* record,
                     const FieldPlace& at, const FieldLoad* load);
// The same, refusing a key the table does not have.
void ReadFields(const FieldTable& table, const Json& object, void* record, const FieldPlace& at);
// Every field's bounds, then the record's own rules. Throws AssetError naming the field.
void CheckFields(const FieldTable& table, const void* record, const FieldPlace& at);
// Field by field, as each codec compares.
bool FieldsEqual(const FieldTable& table, const EqualOp* ops, const void* a, const void* b);
// Every field, in list order.
Json WriteFields(const FieldTable& table, const WriteOp* ops, const void* record);
// Each member the table names, from `from` onto `to`.
void CopyFields(const FieldTable& table, const CopyOp* ops, const void* from, void* to);
// Each field that is present, well typed and within bounds goes from `object` into `record`;
// `scratch`, a copy of `record`, takes each value first.
void ReadFieldsLeniently(const FieldTable& table, const CopyOp* ops, const Json& object,
                         void* record, void* scratch);
// The object schema of a table: its properties, required keys, no others.
Json FieldsSchema(const FieldTable& table, const SchemaOp* ops);

// The schema of T's file (native builds).
template <class T, const auto& List = T::fields>
Json SchemaOf() {
    return FieldsSchema(FieldsOf<T, List>(), kSchemaOps<List>.data());
}

// ---- Typed forms.

template <class T>
void ReadFields(const Json& object, T& out, const FieldPlace& at) {
    ReadFields(FieldsOf<T>(), object, &out, at);
}

template <class T>
void CheckFields(const T& record, const FieldPlace& at) {
    CheckFields(FieldsOf<T>(), &record, at);
}

template <class T>
bool FieldsEqual(const T& a, const T& b) {
    return FieldsEqual(FieldsOf<T>(), kEqualOps<T::fields>.data(), &a, &b);
}

template <class T>
Json WriteFields(const T& record) {
    return WriteFields(FieldsOf<T>(), kWriteOps<T::fields>.data(), &record);
}

template <class T>
void CopyFields(const T& from, T& to) {
    CopyFields(FieldsOf<T>(), kCopyOps<T::fields>.data(), &from, &to);
}

// Reads and checks a whole record from an asset: every field's type, then every bound, then
// the record's own rules. Throws AssetError.
template <class T>
T ReadRecord(const JsonAsset& asset) {
    T record{};
    ReadFields(FieldsOf<T>(), asset.json(), &record, asset.place());
    CheckFields(FieldsOf<T>(), &record, asset.place());
    return record;
}

// For records the player's device keeps: each field that is missing, mistyped or out of range
// keeps the value `out` had; nothing is refused.
template <class T>
void ReadFieldsLeniently(const Json& object, T& out) {
    T scratch = out;
    ReadFieldsLeniently(FieldsOf<T>(), kCopyOps<T::fields>.data(), object, &out, &scratch);
}

// One value read with a codec outside a record: read when present, then checked.
template <class C>
void ReadField(const JsonAsset& asset, const std::string& key, typename C::Value& out,
               const C& codec) {
    if (const Json* it = asset.json().find(key)) codec.Read(*it, out, asset.place(), key);
    codec.Check(out, asset.place(), key);
}

// ---- Template codec members.

template <class E>
void Enum<E>::Read(const Json& v, E& out, const FieldPlace& at, const std::string& key) const {
    if (!v.is_string()) at.Fail(key, "expected a name");
    auto found = names().Find(v.get<std::string>());
    if (!found) at.Fail(key, "unknown name \"" + v.get<std::string>() + "\"");
    out = *found;
}

template <class E>
Json Enum<E>::Write(E value) const {
    return names().Name(value);
}

// {"enum": [names...]}
Json EnumSchema(const std::vector<const char*>& names);

template <class E>
Json Enum<E>::Schema() const {
    std::vector<const char*> list;
    for (const auto& [value, name] : names().entries) list.push_back(name);
    return EnumSchema(list);
}

// Refuses `v` unless it is a list of at most kMaxListEntries entries.
void CheckListToRead(const Json& v, const FieldPlace& at, const std::string& key);
// Reads each entry of the list `v` into the values from `first` on, `stride` bytes apart, with
// the entry codec's operations. One loop for every list kind: a List<C> adds only its vector.
void ReadListEntries(const Json& v, void* first, size_t stride, const void* codec,
                     const CodecOps& ops, const FieldPlace& at, const std::string& key);

template <class C>
void List<C>::Read(const Json& v, Value& out, const FieldPlace& at, const std::string& key) const {
    CheckListToRead(v, at, key);
    Value result(v.size());
    if constexpr (std::is_same_v<typename C::Value, bool>) {  // vector<bool> has no data()
        for (size_t i = 0; i < v.size(); ++i) {
            bool value = false;
            entry.Read(v[i], value, at, EntryKey(key, i));
            result[i] = value;
        }
    } else {
        ReadListEntries(v, result.data(), sizeof(typename C::Value), &entry, CodecOpsOf<C>::ops,
                        at, key);
    }
    out = std::move(result);
}

template <class C>
Json List<C>::Write(const Value& value) const {
    Json list = Json::array();
    for (const auto& item : value) list.push_back(entry.Write(item));
    return list;
}

// {"type": "array", "items": items, "maxItems": maxCount (when bounded)}
Json ListSchema(Json items, int maxCount);

template <class C>
Json List<C>::Schema() const {
    return ListSchema(CodecOpsOf<C>::Schema(&entry), maxCount);
}

template <class R, const auto& Fields>
void Nested<R, Fields>::Read(const Json& v, R& out, const FieldPlace& at,
                             const std::string& key) const {
    if (!v.is_object()) at.Fail(key, "expected an object");
    ReadFields(FieldsOf<R, Fields>(), v, &out, at.Inside(key));
}

template <class R, const auto& Fields>
void Nested<R, Fields>::Check(const R& value, const FieldPlace& at, const std::string& key) const {
    CheckFields(FieldsOf<R, Fields>(), &value, at.Inside(key));
}

template <class R, const auto& Fields>
Json Nested<R, Fields>::Write(const R& value) const {
    return WriteFields(FieldsOf<R, Fields>(), kWriteOps<Fields>.data(), &value);
}

template <class R, const auto& Fields>
bool Nested<R, Fields>::Equal(const R& a, const R& b) const {
    return FieldsEqual(FieldsOf<R, Fields>(), kEqualOps<Fields>.data(), &a, &b);
}

template <class R, const auto& Fields>
Json Nested<R, Fields>::Schema() const {
    return SchemaOf<R, Fields>();
}

}  // namespace engine
