/*
 * Converts animation clips to JSON and back. Writing walks the clip directly, shortens its numbers
 * and leaves out a length or interpolation that holds its default. Reading takes two stages: the
 * field tables of ClipRecord and TrackRecord turn the JSON into plain records with raw rows of
 * numbers, then ReadAnimationClip turns each row into a keyframe, whose width and meaning depend
 * on the track's property. AnimationClipCodec offers both directions to records that hold a clip
 * as a field.
 */
#include "engine/anim/animation_clip_file.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/platform/records/decimal_text.h"
#include "engine/platform/records/json_record.h"

namespace engine {

namespace {

// The double nearest the shortest decimal that reads back as `v` the way the reader reads it
// (a double, then a float), so a file shows 0.1 for the float 0.1 rather than
// 0.10000000149011612. (printf, not to_chars: the web build's library has no floating-point
// to_chars.)
double Decimal(float v) {
    char text[32];
    // Nine significant digits tell any two floats apart, so a finite value matches by the last
    // pass at the latest. 0.25 fails as 0.2 and stops at two digits; the float nearest one third
    // stops at eight, 0.33333334.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof(text), "%.*g", digits, static_cast<double>(v));
        if (static_cast<float>(ParseDecimal(text)) == v) break;
    }
    return ParseDecimal(text);
}

}  // namespace

// The writer and TrackRecord's field table share this table, so its strings are part of the file
// format: after a rename, files with the old name no longer match.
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

Json AnimationClipToJson(const AnimationClip& clip) {
    Json tracks = Json::array();
    for (const AnimationTrack& track : clip.tracks) {
        const bool rotation = track.property == AnimatedProperty::LocalRotation;
        // Made an array from the start, so a track without keys is written as an empty list, which
        // KeyRows accepts.
        Json keys = Json::array();
        for (const Keyframe& k : track.keys) {
            // The row layout must stay in step with KeyOf, which picks the numbers out by
            // position.
            if (rotation)
                keys.push_back({Decimal(k.time), Decimal(k.rotation.x), Decimal(k.rotation.y),
                                Decimal(k.rotation.z), Decimal(k.rotation.w)});
            else
                keys.push_back(
                    {Decimal(k.time), Decimal(k.value.x), Decimal(k.value.y), Decimal(k.value.z)});
        }
        Json entry = {{"path", track.path},
                      {"property", AnimatedPropertyNames().Name(track.property)}};
        if (track.interpolation != Interpolation::Linear)
            entry["interpolation"] = InterpolationNames().Name(track.interpolation);
        entry["keys"] = std::move(keys);
        tracks.push_back(std::move(entry));
    }
    Json out = Json::object();
    if (clip.length > 0.0f) out["length"] = Decimal(clip.length);
    out["tracks"] = std::move(tracks);
    return out;
}

namespace {

// A track's keys as written: rows of finite numbers, their width checked once the track's
// property is known.
struct KeyRows {
    using Value = std::vector<std::vector<float>>;
    // Collects into a local list and moves it to `out` only after the last row has passed, so a
    // partly read track is never handed over. An empty row passes here and is refused by its width
    // in KeyOf.
    void Read(const Json& v, Value& out, const FieldPlace& at, const std::string& key) const {
        if (!v.is_array()) at.Fail(key, "expected a list of keys");
        Value rows;
        for (size_t k = 0; k < v.size(); ++k) {
            const Json& row = v[k];
            bool ok = row.is_array();
            std::vector<float> numbers;
            // `ok` is part of the loop condition, so the first bad number ends the row and a row
            // that is not a list is never indexed.
            for (size_t i = 0; ok && i < row.size(); ++i) {
                ok = row[i].is_number() && std::isfinite(row[i].get<double>());
                if (ok) numbers.push_back(row[i].get<float>());
            }
            if (!ok) at.Fail(EntryKey(key, k), "expected a list of numbers");
            rows.push_back(std::move(numbers));
        }
        out = std::move(rows);
    }
    void Check(const Value&, const FieldPlace&, const std::string&) const {}
    Json Write(const Value& value) const {
        Json rows = Json::array();
        for (const std::vector<float>& row : value) {
            Json numbers = Json::array();
            for (float number : row) numbers.push_back(number);
            rows.push_back(std::move(numbers));
        }
        return rows;
    }
};

struct TrackRecord {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<std::vector<float>> keys;

    static constexpr auto fields = std::tuple{
        Field{"path", &TrackRecord::path},
        Field{"property", &TrackRecord::property, Enum{&AnimatedPropertyNames},
              Presence::Required},
        Field{"interpolation", &TrackRecord::interpolation, Enum{&InterpolationNames}},
        Field{"keys", &TrackRecord::keys, KeyRows{}, Presence::Required},
    };
};

struct ClipRecord {
    float length = 0.0f;
    std::vector<TrackRecord> tracks;

    static constexpr auto fields = std::tuple{
        Field{"length", &ClipRecord::length, Float{0.0f}},
        Field{"tracks", &ClipRecord::tracks, List<Nested<TrackRecord>>{}},
    };
};

// Turns one raw row into a keyframe. The width check has to come first, because the indexing below
// relies on it: five numbers for a rotation, four for the rest.
Keyframe KeyOf(const std::vector<float>& row, bool rotation, const FieldPlace& at,
               const std::string& field) {
    const size_t width = rotation ? 5 : 4;
    if (row.size() != width)
        at.Fail(field, "expected " + std::to_string(width) + " numbers: time, " +
                           (rotation ? "x, y, z, w" : "x, y, z"));
    Keyframe frame;
    frame.time = row[0];
    if (rotation) {
        // The file puts w last but glm's constructor takes it first, hence row[4] in front.
        glm::quat q(row[4], row[1], row[2], row[3]);
        // A row of 0, 0, 0, 2 after the time has length 2 and is scaled to the identity; one of
        // length 1.0005 is within the tolerance and stays untouched. A length near zero gives no
        // direction to scale, so it is refused before the division.
        const float length = glm::length(q);
        if (length < 1e-6f) at.Fail(field, "a rotation of length 0");
        // Rounded unit quaternions are kept as written, so a file reads back the same.
        frame.rotation = std::abs(length - 1.0f) < 1e-3f ? q : q / length;
    } else {
        frame.value = {row[1], row[2], row[3]};
    }
    return frame;
}

}  // namespace

AnimationClip ReadAnimationClip(const JsonAsset& asset) {
    const ClipRecord record = ReadRecord<ClipRecord>(asset);
    AnimationClip clip;
    clip.length = record.length;
    for (size_t t = 0; t < record.tracks.size(); ++t) {
        const TrackRecord& entry = record.tracks[t];
        // Carries the track's index into the error place, so a bad key is reported by both its
        // track and its own position.
        const FieldPlace at = asset.place().Inside(EntryKey("tracks", t));
        AnimationTrack track;
        track.path = entry.path;
        track.property = entry.property;
        track.interpolation = entry.interpolation;
        const bool rotation = track.property == AnimatedProperty::LocalRotation;
        for (size_t k = 0; k < entry.keys.size(); ++k)
            track.keys.push_back(KeyOf(entry.keys[k], rotation, at, EntryKey("keys", k)));
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

void AnimationClipCodec::Read(const Json& v, AnimationClip& out, const FieldPlace& at,
                              const std::string& key) const {
    if (!v.is_object()) at.Fail(key, "expected an object");
    // Wraps the nested value as an asset of its own, with the outer prefix and this key in front,
    // so errors inside the clip still name the full path of the field. `out` is assigned only once
    // the whole clip has been read.
    out = ReadAnimationClip(JsonAsset(at.path(), v, at.prefix() + key + "."));
}

Json AnimationClipCodec::Write(const AnimationClip& clip) const {
    return AnimationClipToJson(clip);
}

}  // namespace engine
