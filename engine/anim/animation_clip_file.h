// Clips as JSON: the form in which recorded animations are kept under assets/ and read back.
//   {"length": 2.5,
//    "tracks": [{"path": "Dice_0", "property": "LocalRotation", "interpolation": "Linear",
//                "keys": [[0.0, 0.0, 0.0, 0.0, 1.0], ...]}]}
// Position, Euler-angle and scale keys are [time, x, y, z]; rotation keys are
// [time, x, y, z, w]. "length" and "interpolation" may be left out (0 and Linear). Reading
// refuses a malformed clip with an AssetError that names the field at fault.
#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/platform/records/enum_names.h"
#include "engine/platform/records/json.h"
#include "engine/platform/records/json_asset.h"

namespace engine {

const EnumNames<AnimatedProperty>& AnimatedPropertyNames();
const EnumNames<Interpolation>& InterpolationNames();

Json AnimationClipToJson(const AnimationClip& clip);
AnimationClip ReadAnimationClip(const JsonAsset& asset);

// A clip as a field of a record (record_fields.h).
struct AnimationClipCodec {
    using Value = AnimationClip;
    void Read(const Json& v, AnimationClip& out, const FieldPlace& at,
              const std::string& key) const;
    void Check(const AnimationClip&, const FieldPlace&, const std::string&) const {}
    Json Write(const AnimationClip& clip) const;
};

}  // namespace engine
