#include "engine/anim/animation_clip_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// The double nearest the shortest decimal that reads back as `v`, so a file shows 0.1 for the
// float 0.1 rather than 0.10000000149011612. (printf, not to_chars: the web build's library
// has no floating-point to_chars.)
double Decimal(float v) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v) break;
    }
    return std::strtod(text, nullptr);
}

}  // namespace

const EnumNames<AnimatedProperty>& AnimatedPropertyNames() {
    static const EnumNames<AnimatedProperty> names{
        {{AnimatedProperty::LocalPosition, "LocalPosition"},
         {AnimatedProperty::LocalEulerAngles, "LocalEulerAngles"},
         {AnimatedProperty::LocalScale, "LocalScale"},
         {AnimatedProperty::LocalRotation, "LocalRotation"}}};
    return names;
}

const EnumNames<Interpolation>& InterpolationNames() {
    static const EnumNames<Interpolation> names{
        {{Interpolation::Linear, "Linear"}, {Interpolation::Smooth, "Smooth"}}};
    return names;
}

nlohmann::json AnimationClipToJson(const AnimationClip& clip) {
    nlohmann::json tracks = nlohmann::json::array();
    for (const AnimationTrack& track : clip.tracks) {
        const bool rotation = track.property == AnimatedProperty::LocalRotation;
        nlohmann::json keys = nlohmann::json::array();
        for (const Keyframe& k : track.keys) {
            if (rotation)
                keys.push_back({Decimal(k.time), Decimal(k.rotation.x), Decimal(k.rotation.y),
                                Decimal(k.rotation.z), Decimal(k.rotation.w)});
            else
                keys.push_back(
                    {Decimal(k.time), Decimal(k.value.x), Decimal(k.value.y), Decimal(k.value.z)});
        }
        nlohmann::json entry = {{"path", track.path},
                                {"property", AnimatedPropertyNames().Name(track.property)}};
        if (track.interpolation != Interpolation::Linear)
            entry["interpolation"] = InterpolationNames().Name(track.interpolation);
        entry["keys"] = std::move(keys);
        tracks.push_back(std::move(entry));
    }
    nlohmann::json out = nlohmann::json::object();
    if (clip.length > 0.0f) out["length"] = Decimal(clip.length);
    out["tracks"] = std::move(tracks);
    return out;
}

AnimationClip ReadAnimationClip(const JsonAsset& asset) {
    AnimationClip clip;
    asset.Read("length", clip.length);
    if (!std::isfinite(clip.length) || clip.length < 0.0f)
        asset.Fail("length", "expected a length of 0 seconds or more");
    std::vector<JsonAsset> tracks = asset.Children("tracks");
    for (size_t t = 0; t < tracks.size(); ++t) {
        const JsonAsset& entry = tracks[t];
        AnimationTrack track;
        entry.Read("path", track.path);
        if (!entry.Has("property")) entry.Fail("property", "missing");
        entry.ReadEnum("property", AnimatedPropertyNames(), track.property);
        entry.ReadEnum("interpolation", InterpolationNames(), track.interpolation);
        const bool rotation = track.property == AnimatedProperty::LocalRotation;
        const size_t width = rotation ? 5 : 4;
        const nlohmann::json& keys = entry.Has("keys") ? entry.json().at("keys") : nlohmann::json();
        if (!keys.is_array()) entry.Fail("keys", "expected a list of keys");
        for (size_t k = 0; k < keys.size(); ++k) {
            const nlohmann::json& key = keys[k];
            std::string field = "keys[" + std::to_string(k) + "]";
            bool ok = key.is_array() && key.size() == width;
            for (size_t i = 0; ok && i < width; ++i)
                ok = key[i].is_number() && std::isfinite(key[i].get<double>());
            if (!ok)
                entry.Fail(field, "expected " + std::to_string(width) + " numbers: time, " +
                                      (rotation ? "x, y, z, w" : "x, y, z"));
            Keyframe frame;
            frame.time = key[0].get<float>();
            if (rotation) {
                glm::quat q(key[4].get<float>(), key[1].get<float>(), key[2].get<float>(),
                            key[3].get<float>());
                const float length = glm::length(q);
                if (length < 1e-6f) entry.Fail(field, "a rotation of length 0");
                // Rounded unit quaternions are kept as written, so a file reads back the same.
                frame.rotation = std::abs(length - 1.0f) < 1e-3f ? q : q / length;
            } else {
                frame.value = {key[1].get<float>(), key[2].get<float>(), key[3].get<float>()};
            }
            track.keys.push_back(frame);
        }
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

}  // namespace engine
