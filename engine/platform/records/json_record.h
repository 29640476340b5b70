// Reading and writing records through their field lists (record_fields.h). Assets are read
// strictly: an unknown key (a misspelt one would silently keep the default), a mistyped or an
// out-of-range value is an AssetError naming the file and the field. Save records are read
// leniently: such a value keeps the record's fresh value, an unknown key is passed over.
//
//   GameplayConfiguration c = engine::ReadRecord<GameplayConfiguration>(asset);
//   engine::Json j = engine::WriteFields(c);   // keys in field-list order
#pragma once

#include "engine/platform/records/json.h"
#include "engine/platform/records/json_asset.h"
#include "engine/platform/records/record_fields.h"

namespace engine {

// Refuses the first key of `object` that none of the field lists has.
template <class... Fields>
void RefuseUnknownKeys(const Json& object, const FieldPlace& at, const Fields&... lists) {
    for (const auto& [key, value] : object.items())
        if (!(HasFieldKey(lists, key) || ...)) at.Fail(key, "unknown field");
}

// Reads the fields present in `object` into `out` (types only; absent ones keep their value),
// without looking at other keys. A codec that names something only the file's reader knows
// (a node, a sprite) reads through `load`, the reader.
template <class T, class Fields, class Load>
void ReadKnownFields(const Fields& fields, const Json& object, T& out, const FieldPlace& at,
                     const Load& load) {
    ForEachField(fields, [&](const auto& field) {
        const Json* it = object.find(field.key);
        if (!it) {
            if (field.presence == Presence::Required) at.Fail(field.key, "missing");
            return;
        }
        if constexpr (requires { field.codec.Read(*it, out.*field.member, at, field.key, load); })
            field.codec.Read(*it, out.*field.member, at, field.key, load);
        else
            field.codec.Read(*it, out.*field.member, at, field.key);
    });
}

// No reader behind the file: codecs that need one cannot be used.
struct NoLoad {};

// Reads the fields present in `object` into `out` (types only; absent ones keep their value).
// A key the list does not have is refused.
template <class T, class Fields>
void ReadFields(const Fields& fields, const Json& object, T& out, const FieldPlace& at) {
    RefuseUnknownKeys(object, at, fields);
    ReadKnownFields(fields, object, out, at, NoLoad{});
}
template <class T>
void ReadFields(const Json& object, T& out, const FieldPlace& at) {
    ReadFields(T::fields, object, out, at);
}

// Reads and checks a whole record from an asset: every field's type, then every bound, then
// the record's own rules. Throws AssetError.
template <class T>
T ReadRecord(const JsonAsset& asset) {
    T record{};
    ReadFields(asset.json(), record, asset.place());
    CheckFields(record, asset.place());
    return record;
}
// The same with a field list of its own, for a record that keeps its list apart.
template <class T, class Fields>
T ReadRecord(const Fields& fields, const JsonAsset& asset, T record = {}) {
    ReadFields(fields, asset.json(), record, asset.place());
    CheckFields(fields, record, asset.place());
    return record;
}

// Each member of `from` the list names, onto `to` (a component made from read values).
template <class T, class Fields>
void CopyFields(const Fields& fields, const T& from, T& to) {
    ForEachField(fields, [&](const auto& field) { to.*field.member = from.*field.member; });
}

// For records the player's device keeps: each field that is missing, mistyped or out of range
// keeps the value `out` had; nothing is refused.
template <class T>
void ReadFieldsLeniently(const Json& object, T& out) {
    if (!object.is_object()) return;
    const FieldPlace at("record");
    ForEachField(T::fields, [&](const auto& field) {
        const Json* it = object.find(field.key);
        if (!it) return;
        auto kept = out.*field.member;
        try {
            field.codec.Read(*it, out.*field.member, at, field.key);
            field.codec.Check(out.*field.member, at, field.key);
        } catch (const AssetError&) {
            out.*field.member = std::move(kept);
        }
    });
}

// Every field, in list order.
template <class T, class Fields>
Json WriteFields(const Fields& fields, const T& record) {
    Json object = Json::object();
    ForEachField(fields, [&](const auto& field) {
        object[field.key] = field.codec.Write(record.*field.member);
    });
    return object;
}
template <class T>
Json WriteFields(const T& record) {
    return WriteFields(T::fields, record);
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

template <class C>
void List<C>::Read(const Json& v, Value& out, const FieldPlace& at, const std::string& key) const {
    if (!v.is_array()) at.Fail(key, "expected a list");
    if (v.size() > static_cast<size_t>(kMaxListEntries))
        at.Fail(key, "must hold at most " + std::to_string(kMaxListEntries) + " entries, has " +
                         std::to_string(v.size()));
    Value result(v.size());
    for (size_t i = 0; i < v.size(); ++i) entry.Read(v[i], result[i], at, EntryKey(key, i));
    out = std::move(result);
}

template <class C>
Json List<C>::Write(const Value& value) const {
    Json list = Json::array();
    for (const auto& item : value) list.push_back(entry.Write(item));
    return list;
}

template <class R, const auto& Fields>
void Nested<R, Fields>::Read(const Json& v, R& out, const FieldPlace& at,
                             const std::string& key) const {
    if (!v.is_object()) at.Fail(key, "expected an object");
    ReadFields(Fields, v, out, at.Inside(key));
}

template <class R, const auto& Fields>
Json Nested<R, Fields>::Write(const R& value) const {
    return WriteFields(Fields, value);
}

}  // namespace engine
