/*
 * Turns a JSON file into a tree of objects whose fields can be read one at a time. Load checks
 * size, readability, syntax and the top-level object in that order, so the readers can assume an
 * object to look keys up in. Each object carries its file path and a field prefix; Child and
 * Children lengthen the prefix as they step inward, and place() hands both to the codecs for their
 * errors.
 */
#include "engine/platform/records/json_asset.h"

#include <optional>

#include "engine/platform/files/file_contents.h"
#include "engine/platform/records/json_record.h"
#include "engine/platform/files/file_system.h"

namespace engine {

// An empty field drops the middle part of the message: "a.json: cannot be read: ..." against
// "a.json: field "Speed": expected a number".
AssetError::AssetError(const std::string& path, const std::string& field,
                       const std::string& problem)
    : std::runtime_error(path + (field.empty() ? "" : ": field \"" + field + "\"") + ": " +
                         problem),
      path_(path),
      field_(field),
      problem_(problem) {}

JsonAsset JsonAsset::Load(const std::filesystem::path& path) {
    // A path that yields no size passes this check and is left to the read below, which is given
    // the same limit and reports why it failed. A file of exactly kMaxFileBytes is accepted.
    if (auto size = RegularFileSize(path); size && *size > kMaxFileBytes)
        throw AssetError(path.string(), "",
                         "is " + std::to_string(*size) + " bytes; an asset file may hold at most " +
                             std::to_string(kMaxFileBytes));
    std::string why;
    std::optional<std::string> text = ReadFileContents(path, kMaxFileBytes, &why);
    if (!text) throw AssetError(path.string(), "", "cannot be read: " + why);
    JsonParseError error;
    std::optional<Json> json = Json::try_parse(*text, &error);
    if (!json) throw AssetError(path.string(), "", "is not valid JSON (" + error.message() + ")");
    if (!json->is_object()) throw AssetError(path.string(), "", "must hold a JSON object");
    return JsonAsset(path.string(), std::move(*json));
}

JsonAsset::JsonAsset(std::string path, Json json, std::string field_prefix)
    : path_(std::move(path)), json_(std::move(json)), prefix_(std::move(field_prefix)) {}

void JsonAsset::Fail(const std::string& key, const std::string& problem) const {
    place().Fail(key, problem);
}

// Each reader is the record codec of its type, so assets read field by field and assets read
// through a field list agree on every message.
template <class C, class V>
static void ReadWith(const JsonAsset& asset, const std::string& key, V& out, const C& codec) {
    // Only the codec's Read runs, with a default codec, so a record's own bounds are not applied
    // here.
    if (asset.Has(key)) codec.Read(asset.json().at(key), out, asset.place(), key);
}

void JsonAsset::Read(const std::string& key, float& out) const {
    ReadWith(*this, key, out, Float{});
}

void JsonAsset::Read(const std::string& key, double& out) const {
    ReadWith(*this, key, out, Double{});
}

void JsonAsset::Read(const std::string& key, int& out) const {
    ReadWith(*this, key, out, Int{});
}

void JsonAsset::Read(const std::string& key, bool& out) const {
    ReadWith(*this, key, out, Bool{});
}

void JsonAsset::Read(const std::string& key, std::string& out) const {
    ReadWith(*this, key, out, Text{});
}

void JsonAsset::Read(const std::string& key, std::vector<std::string>& out) const {
    ReadWith(*this, key, out, List<Text>{});
}

void JsonAsset::Read(const std::string& key, glm::vec3& out) const {
    ReadWith(*this, key, out, Vec3{});
}

// Four floats are treated as a colour here, so components outside 0 to 1 are refused and a list of
// three gets alpha 1.
void JsonAsset::Read(const std::string& key, glm::vec4& out) const {
    ReadWith(*this, key, out, Color{});
}

void JsonAsset::Read(const std::string& key, std::vector<glm::vec4>& out) const {
    ReadWith(*this, key, out, List<Color>{});
}

JsonAsset JsonAsset::Child(const std::string& key) const {
    // The empty object makes later reads on the child keep their defaults, and the prefix still
    // grows, so a nested "Speed" under "Enemy" is named "Enemy.Speed".
    if (!Has(key)) return JsonAsset(path_, Json::object(), prefix_ + key + ".");
    const auto& v = json_.at(key);
    if (!v.is_object()) Fail(key, "expected an object");
    return JsonAsset(path_, v, prefix_ + key + ".");
}

std::vector<JsonAsset> JsonAsset::Children(const std::string& key) const {
    std::vector<JsonAsset> result;
    // An absent key and an empty list give the same empty result.
    if (!Has(key)) return result;
    const auto& v = json_.at(key);
    if (!v.is_array()) Fail(key, "expected a list");
    for (size_t i = 0; i < v.size(); ++i) {
        std::string name = key + "[" + std::to_string(i) + "]";
        // The index is part of the name, so the third entry of "Waves" fails as "Waves[2]" and its
        // fields as "Waves[2].Speed".
        if (!v[i].is_object()) Fail(name, "expected an object");
        result.emplace_back(path_, v[i], prefix_ + name + ".");
    }
    return result;
}

}  // namespace engine
