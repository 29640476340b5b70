/*
 * Turns the recorded throws' JSON into checked throws, and those back into text or into what the
 * game plays. Read first rewrites packed keys as plain ones, lets the record reader check each
 * field, then checks what spans several fields before moving the data into the throws. ToText goes
 * the other way and writes the keys packed. AnimationData and Controller both derive from the same
 * throws in the same order, tied together by AnimationStateName.
 */
#include "game/dice/dice_throws_file.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/anim/animation_clip_file.h"
#include "engine/platform/records/json_record.h"
#include "game/dice/dice_sides.h"
#include "game/dice/packed_keys.h"

namespace game {

std::string DieObjectName(int i) {
    return "Dice_" + std::to_string(i);
}

namespace {

// One entry of "recordings" as the record reader fills it; Read moves its parts into a DiceThrow
// once they pass.
struct RecordingRecord {
    std::string AnimationStateName;
    std::vector<int> topSides;
    engine::AnimationClip clip;

    static constexpr auto fields = std::tuple{
        engine::Field{"AnimationStateName", &RecordingRecord::AnimationStateName,
                      engine::Text{"missing"}},
        engine::Field{"topSides", &RecordingRecord::topSides,
                      engine::List<engine::Int>{{1, kDiceSides}}, engine::Presence::Required},
        engine::Field{"clip", &RecordingRecord::clip, engine::AnimationClipCodec{}},
    };
};

struct ThrowsRecord {
    int dice = 0;
    std::vector<RecordingRecord> recordings;

    static constexpr auto fields = std::tuple{
        engine::Field{"dice", &ThrowsRecord::dice, engine::Int{1}},
        engine::Field{"recordings", &ThrowsRecord::recordings,
                      engine::List<engine::Nested<RecordingRecord>>{}},
    };
};

// Tells rows of five numbers (time and a quaternion) from rows of four (time and a position).
// Unpacking and packing both ask here, so the two agree on the row width. A property that is not a
// string counts as no rotation.
bool IsRotation(const engine::Json& track) {
    const engine::Json& property = track["property"];
    return property.is_string() && property.get_string() == "LocalRotation";
}

// The file with each track's "packed" keys written out as the "keys" the clip reader takes;
// a malformed packed list is refused naming its place.
engine::JsonAsset WithKeysUnpacked(const engine::JsonAsset& a) {
    const engine::Json& all = a.json();
    // Without a list to rewrite the asset goes on unchanged, and the record reader judges it.
    if (!all.contains("recordings") || !all.at("recordings").is_array()) return a;
    // One copy of the file, rewritten in place (the file is most of the start's reading).
    engine::Json rewritten = all;
    engine::Json& recordings = rewritten["recordings"];
    for (size_t r = 0; r < recordings.size(); ++r) {
        const std::string recording = engine::EntryKey("recordings", r);
        if (!recordings[r].is_object()) a.Fail(recording, "expected an object");
        engine::Json* clip = recordings[r].find("clip");
        engine::Json* tracks = clip && clip->is_object() ? clip->find("tracks") : nullptr;
        // A clip without a usable track list is passed over, not refused: this step only rewrites
        // packed keys.
        if (!tracks || !tracks->is_array()) continue;
        const engine::FieldPlace inClip = a.place().Inside(recording).Inside("clip");
        for (size_t k = 0; k < tracks->size(); ++k) {
            const std::string name = engine::EntryKey("tracks", k);
            engine::Json& track = (*tracks)[k];
            if (!track.is_object()) inClip.Fail(name, "expected an object");
            if (!track.contains("packed")) continue;
            const engine::FieldPlace at = inClip.Inside(name);
            if (track.contains("keys"))
                at.Fail("packed", "a track has keys or packed keys, not both");
            // The packed list is read before it is erased; the track then has only the "keys" form
            // that the clip reader takes.
            track["keys"] = UnpackKeys(track, at, IsRotation(track));
            track.erase("packed");
        }
    }
    return a.WithJson(std::move(rewritten));
}

}  // namespace

DiceThrowsFile DiceThrowsFile::Read(const engine::JsonAsset& a) {
    ThrowsRecord record = engine::ReadRecord<ThrowsRecord>(WithKeysUnpacked(a));
    DiceThrowsFile file;
    file.dice = record.dice;
    if (record.recordings.empty()) a.Fail("recordings", "expected at least one recording");
    std::set<std::string> names;
    for (size_t i = 0; i < record.recordings.size(); ++i) {
        RecordingRecord& r = record.recordings[i];
        const engine::FieldPlace at = a.place().Inside(engine::EntryKey("recordings", i));
        // The name becomes an animator state's name, so it has to single out one recording; insert
        // reports false in `second` for a repeat.
        if (!names.insert(r.AnimationStateName).second)
            at.Fail("AnimationStateName", "\"" + r.AnimationStateName + "\" is used twice");
        // Only too few sides are refused: with 6 dice a list of 5 fails, while one of 7 passes and
        // keeps its extra entry.
        if (static_cast<int>(r.topSides.size()) < file.dice)
            at.Fail("topSides",
                    "expected a side for each of the " + std::to_string(file.dice) + " dice");
        for (int d = 0; d < file.dice; ++d) {
            const std::string path = DieObjectName(d);
            for (auto property : {engine::AnimatedProperty::LocalPosition,
                                  engine::AnimatedProperty::LocalRotation}) {
                // Each die needs both a position and a rotation track with at least one key. A
                // track with an empty key list counts as absent, and tracks for other paths are
                // let through.
                bool found = std::any_of(r.clip.tracks.begin(), r.clip.tracks.end(),
                                         [&](const engine::AnimationTrack& k) {
                                             return k.path == path && k.property == property &&
                                                    !k.keys.empty();
                                         });
                if (!found)
                    at.Fail("clip.tracks",
                            "no " + std::string(engine::AnimatedPropertyNames().Name(property)) +
                                " keys for " + path);
            }
        }
        DiceThrow t;
        // Moving comes after the checks, since their messages and searches still read the record.
        t.data.AnimationStateName = std::move(r.AnimationStateName);
        t.data.topSides = std::move(r.topSides);
        t.clip = std::move(r.clip);
        file.throws.push_back(std::move(t));
    }
    return file;
}

DiceThrowsFile DiceThrowsFile::Load(const std::filesystem::path& path) {
    return Read(engine::JsonAsset::Load(path));
}

std::string DiceThrowsFile::ToText() const {
    std::string out = "{\n  \"dice\": " + std::to_string(dice) + ",\n  \"recordings\": [";
    for (size_t r = 0; r < throws.size(); ++r) {
        const DiceThrow& t = throws[r];
        engine::Json clip = engine::AnimationClipToJson(t.clip);
        out += r ? ",\n    {" : "\n    {";
        out += "\n      \"AnimationStateName\": " + engine::Json(t.data.AnimationStateName).dump();
        out += ",\n      \"topSides\": " + engine::Json(t.data.topSides).dump();
        out += ",\n      \"clip\": {";
        // The length is optional in the clip's JSON and is written only when present.
        if (clip.contains("length")) out += "\n        \"length\": " + clip["length"].dump() + ",";
        out += "\n        \"tracks\": [";
        const engine::Json& tracks = clip["tracks"];
        for (size_t k = 0; k < tracks.size(); ++k) {
            // Name first, then the keys: a track to a line, readable in a diff.
            out += k ? ",\n          {" : "\n          {";
            // Every field but "path" puts a comma before itself, so "path" has to stay first in
            // this list.
            for (const char* field : {"path", "property", "interpolation"}) {
                if (!tracks[k].contains(field)) continue;
                if (std::string(field) != "path") out += ", ";
                out += engine::Json(field).dump() + ": " + tracks[k][field].dump();
            }
            out += ", \"packed\": " + PackKeys(tracks[k]["keys"], IsRotation(tracks[k])).dump();
            out += "}";
        }
        out += "\n        ]\n      }\n    }";
    }
    out += "\n  ]\n}\n";
    return out;
}

namespace {

// A face tilted less than 20 degrees from flat reads as the die's top face: at 30 a die
// still looks mid-tumble.
constexpr float kFaceShownAlignment = 0.94f;
constexpr float kShownSampleStep = 1.0f / 120.0f;  // seconds; finer than the game's frames

// The first moment of the clip after which die `die`'s side `top` stays up and near flat.
float FaceShownAt(const engine::AnimationClip& clip, int die, int top) {
    const std::string name = DieObjectName(die);
    const engine::AnimationTrack* track = nullptr;
    // There is no break, so the last matching track wins if a die has several.
    for (const engine::AnimationTrack& t : clip.tracks)
        if (t.path == name && t.property == engine::AnimatedProperty::LocalRotation) track = &t;
    if (!track || track->keys.empty()) return 0.0f;
    const float end = clip.duration();
    float shownAt = 0.0f;
    for (int step = 0;; ++step) {
        // Time is worked out from the step count, so rounding errors do not add up. The cap makes
        // the last sample fall on the end itself: a clip of 0.02 s is sampled at 0, 0.0083, 0.0167
        // and 0.02.
        const float t = std::min(end, static_cast<float>(step) * kShownSampleStep);
        float alignment = 0.0f;
        // Each failing sample moves the answer to one step past itself. If steps 0 to 60 and step
        // 72 fail and the rest pass, the result is 73/120, about 0.61 s; if the end still fails,
        // it is the end.
        if (TopSide(track->SampleRotation(t), {0, 1, 0}, &alignment) != top ||
            alignment < kFaceShownAlignment)
            shownAt = std::min(end, t + kShownSampleStep);
        if (t >= end) break;
    }
    return shownAt;
}

}  // namespace

std::vector<DiceAnimData> DiceThrowsFile::AnimationData() const {
    std::vector<DiceAnimData> data;
    for (const DiceThrow& t : throws) {
        DiceAnimData d = t.data;
        // Emptied first so that entry i belongs to topSides[i]. A side beyond the dice that have
        // rotation tracks gets 0.
        d.faceShownAt.clear();
        for (size_t i = 0; i < d.topSides.size(); ++i)
            d.faceShownAt.push_back(FaceShownAt(t.clip, static_cast<int>(i), d.topSides[i]));
        data.push_back(std::move(d));
    }
    return data;
}

engine::AnimatorController DiceThrowsFile::Controller() const {
    engine::AnimatorController controller;
    controller.states.push_back({"Rest", {}, false});
    for (const DiceThrow& t : throws)
        controller.states.push_back({t.data.AnimationStateName, t.clip, false});
    // Has to match the name of the clipless state pushed first.
    controller.defaultState = "Rest";
    return controller;
}

}  // namespace game
