// Clips as JSON: what is written reads back the same, and a malformed clip is refused with
// the field at fault.
#include "engine/anim/animation_clip_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Interpolation;
using engine::JsonAsset;

// Holds the variety a round trip must keep: the four properties used here, both interpolations,
// two tracks on one path, an empty path, and a length of 2.5 that lies beyond the last key at 2.0.
AnimationClip SampleClip() {
    AnimationClip clip;
    clip.length = 2.5f;
    clip.tracks.push_back({"Dice_0",
                           AnimatedProperty::LocalPosition,
                           Interpolation::Linear,
                           {{0.0f, {1, 2, 3}}, {0.5f, {-1, 0.25f, 3}}}});
    // Rotation keys are filled in by field, because the short brace form used for the other tracks
    // sets the time and the vector value.
    engine::Keyframe a, b;
    a.time = 0.0f;
    a.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    b.time = 1.25f;
    // glm takes w first, so this is x = 1 and w = 0, a half turn about x.
    b.rotation = glm::quat(0, 1, 0, 0);
    clip.tracks.push_back(
        {"Dice_0", AnimatedProperty::LocalRotation, Interpolation::Linear, {a, b}});
    clip.tracks.push_back({"Model/Lid",
                           AnimatedProperty::LocalEulerAngles,
                           Interpolation::Smooth,
                           {{0.0f, {0, 0, 0}}, {0.35f, {-105, 0, 0}}}});
    clip.tracks.push_back(
        {"", AnimatedProperty::LocalScale, Interpolation::Linear, {{2.0f, {1, 0.5f, 1}}}});
    return clip;
}

TEST(AnimationClipFile, WrittenClipReadsBackTheSame) {
    AnimationClip clip = SampleClip();
    engine::Json json = engine::AnimationClipToJson(clip);
    // Through text, as the file holds it.
    AnimationClip back =
        engine::ReadAnimationClip(JsonAsset("clip.json", engine::Json::parse(json.dump())));
    // Exact comparison is meant: the decimals in the text must read back to the very same floats.
    EXPECT_EQ(back.length, clip.length);
    ASSERT_EQ(back.tracks.size(), clip.tracks.size());
    for (size_t t = 0; t < clip.tracks.size(); ++t) {
        SCOPED_TRACE(t);
        const auto& want = clip.tracks[t];
        const auto& got = back.tracks[t];
        EXPECT_EQ(got.path, want.path);
        EXPECT_EQ(got.property, want.property);
        EXPECT_EQ(got.interpolation, want.interpolation);
        ASSERT_EQ(got.keys.size(), want.keys.size());
        for (size_t k = 0; k < want.keys.size(); ++k) {
            EXPECT_EQ(got.keys[k].time, want.keys[k].time);
            // A quaternion and its negative are the same rotation, so the size of the dot product
            // is compared with 1 rather than the components with each other.
            if (want.property == AnimatedProperty::LocalRotation)
                EXPECT_NEAR(std::abs(glm::dot(got.keys[k].rotation, want.keys[k].rotation)), 1.0f,
                            1e-6f);
            else
                EXPECT_EQ(got.keys[k].value, want.keys[k].value);
        }
    }
    // Traces the change of order: the second key was built as w, x, y, z = 0, 1, 0, 0 at 1.25 s
    // and is stored as 1.25 and then 1, 0, 0, 0.
    EXPECT_EQ(json["tracks"][1]["keys"][1], engine::Json::parse("[1.25, 1, 0, 0, 0]"))
        << "rotation keys are time, x, y, z, w";
    EXPECT_FALSE(json["tracks"][0].contains("interpolation")) << "Linear is the default";
    EXPECT_EQ(json["tracks"][0]["keys"][1].dump(), "[0.5,-1.0,0.25,3.0]");
    // Changed only after the comparisons above, which read the same clip. Widened to double, 0.1f
    // would print as 0.10000000149011612; the text must be 0.1. Element 0 of a key is its time, so
    // x is element 1.
    clip.tracks[0].keys[1].value.x = 0.1f;
    EXPECT_EQ(engine::AnimationClipToJson(clip)["tracks"][0]["keys"][1][1].dump(), "0.1")
        << "floats are written as their shortest decimals";
}

TEST(AnimationClipFile, MalformedClipsNameTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // A missing property and an unknown one are reported under the same field, as are keys that
    // are absent and keys that are no array. A rotation key needs five numbers, so [0, 0, 0, 1] is
    // too short, and four zeros after the time are no rotation. In the LocalPosition case the
    // first key is good, so the index in the field must be 1.
    const Case cases[] = {
        {R"({"tracks": [{"path": "A", "keys": []}]})", "tracks[0].property"},
        {R"({"tracks": [{"property": "Spin", "keys": []}]})", "tracks[0].property"},
        {R"({"tracks": [{"property": "LocalRotation", "keys": [[0, 0, 0, 1]]}]})",
         "tracks[0].keys[0]"},
        {R"({"tracks": [{"property": "LocalPosition", "keys": [[0, 1, 2, 3], [1, 1, "x", 3]]}]})",
         "tracks[0].keys[1]"},
        {R"({"tracks": [{"property": "LocalRotation", "keys": [[0, 0, 0, 0, 0]]}]})",
         "tracks[0].keys[0]"},
        {R"({"tracks": [{"property": "LocalScale", "keys": {"t": 0}}]})", "tracks[0].keys"},
        {R"({"tracks": [{"property": "LocalScale"}]})", "tracks[0].keys"},
        {R"({"length": -1, "tracks": []})", "length"},
        {R"({"tracks": [{"property": "LocalScale", "interpolation": "Cubic", "keys": []}]})",
         "tracks[0].interpolation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Caught by hand instead of with EXPECT_THROW, because the field and path carried by the
        // error are checked too.
        try {
            engine::ReadAnimationClip(JsonAsset("clip.json", engine::Json::parse(c.text)));
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_EQ(e.path(), "clip.json");
        }
    }
}

}  // namespace
