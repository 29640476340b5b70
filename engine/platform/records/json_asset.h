// Reading designer assets from JSON files. A malformed or mistyped file is refused with an
// AssetError that names the file and the field at fault; absent fields keep the defaults of
// the struct being filled, unknown fields are ignored. Whole records are read through their
// field lists (json_record.h); this reads single values, with the same codecs.
//
//   JsonAsset asset = JsonAsset::Load(path);           // throws AssetError
//   asset.Read("GravityDelay", config.GravityDelay);   // float, int, bool, string, ...
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/records/enum_names.h"
#include "engine/platform/records/json.h"
#include "engine/platform/records/record_fields.h"

namespace engine {

class AssetError : public std::runtime_error {
  public:
    AssetError(const std::string& path, const std::string& field, const std::string& problem);
    const std::string& path() const { return path_; }
    const std::string& field() const { return field_; }
    // What is wrong with the field, without the file and the field.
    const std::string& problem() const { return problem_; }

  private:
    std::string path_;
    std::string field_;
    std::string problem_;
};

class JsonAsset {
  public:
    // Parses the file; a missing file, unreadable file, a file over kMaxFileBytes or broken
    // JSON is an AssetError (field "" for the whole file). The top level must be an object.
    static JsonAsset Load(const std::filesystem::path& path);
    // Far past the largest shipped asset (under 100 KB), so a damaged one is refused before
    // it is read whole.
    static constexpr uintmax_t kMaxFileBytes = 4u << 20;
    JsonAsset(std::string path, Json json, std::string field_prefix = "");

    const std::string& path() const { return path_; }
    const Json& json() const { return json_; }
    // Where this object's fields are reported (its file and field prefix).
    FieldPlace place() const { return FieldPlace(path_, prefix_); }
    bool Has(const std::string& key) const { return json_.contains(key); }

    // Reads `key` into `out` when present; leaves `out` alone when absent. A value of the wrong
    // type is an AssetError naming the field.
    void Read(const std::string& key, float& out) const;
    void Read(const std::string& key, double& out) const;
    void Read(const std::string& key, int& out) const;
    void Read(const std::string& key, bool& out) const;
    void Read(const std::string& key, std::string& out) const;
    void Read(const std::string& key, std::vector<std::string>& out) const;
    // A list of three numbers.
    void Read(const std::string& key, glm::vec3& out) const;
    // A colour: "#RRGGBB", "#RRGGBBAA", or a list of three or four numbers from 0 to 1.
    void Read(const std::string& key, glm::vec4& out) const;
    void Read(const std::string& key, std::vector<glm::vec4>& out) const;
    template <class E>
    void ReadEnum(const std::string& key, const EnumNames<E>& names, E& out) const {
        if (!Has(key)) return;
        out = ParseEnum(key, json_.at(key), names);
    }
    template <class E>
    void ReadEnumList(const std::string& key, const EnumNames<E>& names,
                      std::vector<E>& out) const {
        if (!Has(key)) return;
        const auto& value = json_.at(key);
        if (!value.is_array()) Fail(key, "expected a list");
        std::vector<E> result;
        for (size_t i = 0; i < value.size(); ++i)
            result.push_back(ParseEnum(key + "[" + std::to_string(i) + "]", value[i], names));
        out = std::move(result);
    }
    // A nested object (for example a colour or a rectangle); absent gives an empty object.
    JsonAsset Child(const std::string& key) const;
    // Nested objects of a list.
    std::vector<JsonAsset> Children(const std::string& key) const;
    // Other JSON read in this one's place (a rewritten copy), so its errors name the same field.
    JsonAsset WithJson(Json json) const { return JsonAsset(path_, std::move(json), prefix_); }

    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;

  private:
    template <class E>
    E ParseEnum(const std::string& key, const Json& value, const EnumNames<E>& names) const {
        if (!value.is_string()) Fail(key, "expected a name");
        auto found = names.Find(value.get<std::string>());
        if (!found) Fail(key, "unknown name \"" + value.get<std::string>() + "\"");
        return *found;
    }
    std::string path_;
    Json json_;
    std::string prefix_;  // "Parent." for nested objects, so errors name the full field
};

}  // namespace engine
