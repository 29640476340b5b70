#include "engine/platform/json_asset.h"

#include <fstream>
#include <sstream>

namespace engine {

AssetError::AssetError(const std::string& path, const std::string& field,
                       const std::string& problem)
    : std::runtime_error(path + (field.empty() ? "" : ": field \"" + field + "\"") + ": " +
                         problem),
      path_(path),
      field_(field) {}

JsonAsset JsonAsset::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path.string(), "", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) throw AssetError(path.string(), "", "is not valid JSON");
    if (!json.is_object()) throw AssetError(path.string(), "", "must hold a JSON object");
    return JsonAsset(path.string(), std::move(json));
}

JsonAsset::JsonAsset(std::string path, nlohmann::json json, std::string field_prefix)
    : path_(std::move(path)), json_(std::move(json)), prefix_(std::move(field_prefix)) {}

void JsonAsset::Fail(const std::string& key, const std::string& problem) const {
    throw AssetError(path_, prefix_ + key, problem);
}

void JsonAsset::Read(const std::string& key, float& out) const {
    double value = out;
    Read(key, value);
    out = static_cast<float>(value);
}

void JsonAsset::Read(const std::string& key, double& out) const {
    if (!Has(key)) return;
    const auto& v = json_.at(key);
    if (!v.is_number()) Fail(key, "expected a number");
    out = v.get<double>();
}

void JsonAsset::Read(const std::string& key, int& out) const {
    if (!Has(key)) return;
    const auto& v = json_.at(key);
    if (!v.is_number_integer()) Fail(key, "expected a whole number");
    auto value = v.get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) Fail(key, "out of range");
    out = static_cast<int>(value);
}

void JsonAsset::Read(const std::string& key, bool& out) const {
    if (!Has(key)) return;
    const auto& v = json_.at(key);
    if (!v.is_boolean()) Fail(key, "expected true or false");
    out = v.get<bool>();
}

void JsonAsset::Read(const std::string& key, std::string& out) const {
    if (!Has(key)) return;
    const auto& v = json_.at(key);
    if (!v.is_string()) Fail(key, "expected a text");
    out = v.get<std::string>();
}

void JsonAsset::Read(const std::string& key, std::vector<std::string>& out) const {
    if (!Has(key)) return;
    const auto& v = json_.at(key);
    if (!v.is_array()) Fail(key, "expected a list of texts");
    std::vector<std::string> result;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) Fail(key + "[" + std::to_string(i) + "]", "expected a text");
        result.push_back(v[i].get<std::string>());
    }
    out = std::move(result);
}

JsonAsset JsonAsset::Child(const std::string& key) const {
    if (!Has(key)) return JsonAsset(path_, nlohmann::json::object(), prefix_ + key + ".");
    const auto& v = json_.at(key);
    if (!v.is_object()) Fail(key, "expected an object");
    return JsonAsset(path_, v, prefix_ + key + ".");
}

std::vector<JsonAsset> JsonAsset::Children(const std::string& key) const {
    std::vector<JsonAsset> result;
    if (!Has(key)) return result;
    const auto& v = json_.at(key);
    if (!v.is_array()) Fail(key, "expected a list");
    for (size_t i = 0; i < v.size(); ++i) {
        std::string name = key + "[" + std::to_string(i) + "]";
        if (!v[i].is_object()) Fail(name, "expected an object");
        result.emplace_back(path_, v[i], prefix_ + name + ".");
    }
    return result;
}

}  // namespace engine
