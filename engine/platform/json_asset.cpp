/*
 * Reads typed fields from a JSON object file and reports problems as an AssetError naming the file
 * and the full field path. Load parses the file and checks its root; the Read overloads then check
 * one field's kind before converting it. Where Has reports no field, Read leaves the output alone,
 * so the caller's initial value serves as the default. Child and Children wrap nested objects in
 * further JsonAssets whose prefix grows with each level, which is how a deep error still names its
 * whole path.
 */
#include "engine/platform/json_asset.h"

#include <fstream>
#include <sstream>

namespace engine {

// With a field the message reads like: a.json: field "size": out of range. With an empty field, as
// for errors about the whole file, that middle part is left out.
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
    // The last argument turns exceptions off: bad text gives a discarded value, which is tested
    // next and reported with the path.
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) throw AssetError(path.string(), "", "is not valid JSON");
    if (!json.is_object()) throw AssetError(path.string(), "", "must hold a JSON object");
    return JsonAsset(path.string(), std::move(json));
}

JsonAsset::JsonAsset(std::string path, nlohmann::json json, std::string field_prefix)
    : path_(std::move(path)), json_(std::move(json)), prefix_(std::move(field_prefix)) {}

// Always throws, and callers rely on it: they go on to convert the value without a return after
// Fail. With the prefix "table.legs[1]." and the key "height", the field becomes
// "table.legs[1].height".
void JsonAsset::Fail(const std::string& key, const std::string& problem) const {
    throw AssetError(path_, prefix_ + key, problem);
}

void JsonAsset::Read(const std::string& key, float& out) const {
    // Starting from the current value lets an absent key pass through the double overload and come
    // back unchanged.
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
    // Tested before the signed conversion, because 18446744073709551615 read as int64_t would wrap
    // to -1 and pass the range check below.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
        Fail(key, "out of range");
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
    // Filled apart from `out`, so a bad entry throws before the caller's list is changed.
    std::vector<std::string> result;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) Fail(key + "[" + std::to_string(i) + "]", "expected a text");
        result.push_back(v[i].get<std::string>());
    }
    out = std::move(result);
}

namespace {

// Accepts "#RRGGBB" and "#RRGGBBAA" with digits of either case; `out` is written only on success.
bool ParseHexColor(const std::string& text, glm::vec4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    // Channel i takes the characters at 1 + 2i and 2 + 2i. "#FF8000" has 7 characters, so i runs
    // from 0 to 2 and gives 1, 128/255 (about 0.502) and 0, with alpha left at 1; 9 characters add
    // a fourth round for alpha.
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

void JsonAsset::Read(const std::string& key, glm::vec3& out) const {
    if (!Has(key)) return;
    const auto& v = json_.at(key);
    if (!v.is_array() || v.size() != 3) Fail(key, "expected a list of three numbers");
    for (int i = 0; i < 3; ++i) {
        if (!v[i].is_number()) Fail(key, "expected a list of three numbers");
        out[i] = v[i].get<float>();
    }
}

static glm::vec4 ParseColor(const JsonAsset& asset, const std::string& key,
                            const nlohmann::json& v) {
    // Starts at all ones so that a list of three numbers gets alpha 1. List numbers are taken as
    // they are, neither divided by 255 nor clamped.
    glm::vec4 color(1.0f);
    if (v.is_string() && ParseHexColor(v.get<std::string>(), color)) return color;
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        bool numbers = true;
        for (size_t i = 0; i < v.size(); ++i) numbers = numbers && v[i].is_number();
        if (numbers) {
            for (size_t i = 0; i < v.size(); ++i) color[static_cast<int>(i)] = v[i].get<float>();
            return color;
        }
    }
    // Reached by every form not returned above, including a text that is no hex colour. There is
    // no return after it, as Fail throws.
    asset.Fail(key, "expected a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])");
}

void JsonAsset::Read(const std::string& key, glm::vec4& out) const {
    if (!Has(key)) return;
    out = ParseColor(*this, key, json_.at(key));
}

void JsonAsset::Read(const std::string& key, std::vector<glm::vec4>& out) const {
    if (!Has(key)) return;
    const auto& v = json_.at(key);
    if (!v.is_array()) Fail(key, "expected a list of colours");
    std::vector<glm::vec4> result;
    // The index goes into the key, so a bad third entry of "palette" is reported as "palette[2]".
    for (size_t i = 0; i < v.size(); ++i)
        result.push_back(ParseColor(*this, key + "[" + std::to_string(i) + "]", v[i]));
    out = std::move(result);
}

JsonAsset JsonAsset::Child(const std::string& key) const {
    // An absent object becomes an empty one, so the caller can read its fields as usual and keep
    // its defaults. The prefix still names the key.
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
        // Each child holds its own copy of the entry and the path, so it may outlive this asset.
        result.emplace_back(path_, v[i], prefix_ + name + ".");
    }
    return result;
}

}  // namespace engine
