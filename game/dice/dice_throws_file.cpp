#include "game/dice/dice_throws_file.h"

#include <algorithm>
#include <set>
#include <vector>

#include "engine/anim/animation_clip_file.h"
#include "game/dice/dice_sides.h"
#include "game/dice/packed_keys.h"

namespace game {

std::string DieObjectName(int i) {
    return "Dice_" + std::to_string(i);
}

namespace {

bool IsRotation(const nlohmann::json& track) {
    return track.value("property", "") == "LocalRotation";
}

// The clip with each track's "packed" keys written out as the "keys" the clip reader takes.
engine::JsonAsset WithKeysUnpacked(const engine::JsonAsset& clip) {
    const nlohmann::json& tracks = clip.json().contains("tracks") ? clip.json().at("tracks")
                                                                  : nlohmann::json();
    if (!tracks.is_array()) return clip;
    nlohmann::json rewritten = clip.json();
    std::vector<engine::JsonAsset> entries = clip.Children("tracks");
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].Has("packed")) continue;
        if (entries[i].Has("keys")) entries[i].Fail("packed", "a track has keys or packed keys, not both");
        nlohmann::json& track = rewritten["tracks"][i];
        track["keys"] = UnpackKeys(entries[i], IsRotation(track));
        track.erase("packed");
    }
    return clip.WithJson(std::move(rewritten));
}

}  // namespace

DiceThrowsFile DiceThrowsFile::Read(const engine::JsonAsset& a) {
    DiceThrowsFile file;
    a.Read("dice", file.dice);
    if (file.dice < 1) a.Fail("dice", "expected at least one die");
    std::set<std::string> names;
    std::vector<engine::JsonAsset> recordings = a.Children("recordings");
    if (recordings.empty()) a.Fail("recordings", "expected at least one recording");
    for (const engine::JsonAsset& r : recordings) {
        DiceThrow t;
        r.Read("AnimationStateName", t.data.AnimationStateName);
        if (t.data.AnimationStateName.empty()) r.Fail("AnimationStateName", "missing");
        if (!names.insert(t.data.AnimationStateName).second)
            r.Fail("AnimationStateName", "\"" + t.data.AnimationStateName + "\" is used twice");
        const nlohmann::json& sides =
            r.Has("topSides") ? r.json().at("topSides") : nlohmann::json();
        if (!sides.is_array() || static_cast<int>(sides.size()) < file.dice)
            r.Fail("topSides",
                   "expected a side for each of the " + std::to_string(file.dice) + " dice");
        for (size_t i = 0; i < sides.size(); ++i) {
            if (!sides[i].is_number_integer() || sides[i].get<int>() < 1 ||
                sides[i].get<int>() > kDiceSides)
                r.Fail("topSides[" + std::to_string(i) + "]", "expected a side from 1 to 6");
            t.data.topSides.push_back(sides[i].get<int>());
        }
        t.clip = engine::ReadAnimationClip(WithKeysUnpacked(r.Child("clip")));
        for (int i = 0; i < file.dice; ++i) {
            const std::string path = DieObjectName(i);
            for (auto property : {engine::AnimatedProperty::LocalPosition,
                                  engine::AnimatedProperty::LocalRotation}) {
                bool found = std::any_of(t.clip.tracks.begin(), t.clip.tracks.end(),
                                         [&](const engine::AnimationTrack& k) {
                                             return k.path == path && k.property == property &&
                                                    !k.keys.empty();
                                         });
                if (!found)
                    r.Fail("clip.tracks",
                           "no " + std::string(engine::AnimatedPropertyNames().Name(property)) +
                               " keys for " + path);
            }
        }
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
        nlohmann::json clip = engine::AnimationClipToJson(t.clip);
        out += r ? ",\n    {" : "\n    {";
        out +=
            "\n      \"AnimationStateName\": " + nlohmann::json(t.data.AnimationStateName).dump();
        out += ",\n      \"topSides\": " + nlohmann::json(t.data.topSides).dump();
        out += ",\n      \"clip\": {";
        if (clip.contains("length")) out += "\n        \"length\": " + clip["length"].dump() + ",";
        out += "\n        \"tracks\": [";
        const nlohmann::json& tracks = clip["tracks"];
        for (size_t k = 0; k < tracks.size(); ++k) {
            // Name first, then the keys: a track to a line, readable in a diff.
            out += k ? ",\n          {" : "\n          {";
            for (const char* field : {"path", "property", "interpolation"}) {
                if (!tracks[k].contains(field)) continue;
                if (std::string(field) != "path") out += ", ";
                out += nlohmann::json(field).dump() + ": " + tracks[k][field].dump();
            }
            out += ", \"packed\": " + PackKeys(tracks[k]["keys"], IsRotation(tracks[k])).dump();
            out += "}";
        }
        out += "\n        ]\n      }\n    }";
    }
    out += "\n  ]\n}\n";
    return out;
}

std::vector<DiceAnimData> DiceThrowsFile::AnimationData() const {
    std::vector<DiceAnimData> data;
    for (const DiceThrow& t : throws) data.push_back(t.data);
    return data;
}

engine::AnimatorController DiceThrowsFile::Controller() const {
    engine::AnimatorController controller;
    controller.states.push_back({"Rest", {}, false});
    for (const DiceThrow& t : throws)
        controller.states.push_back({t.data.AnimationStateName, t.clip, false});
    controller.defaultState = "Rest";
    return controller;
}

}  // namespace game
