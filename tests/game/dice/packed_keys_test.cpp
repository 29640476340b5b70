/*
 * Tests how animation keys are packed into one flat list of whole numbers, four columns for
 * positions and five for rotations. Made-up keys go through PackKeys, a JsonAsset and UnpackKeys
 * and must come back as equal floats. Malformed lists, and a track that carries both forms, must
 * raise AssetError.
 */
#include "game/dice/packed_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/records/json_asset.h"
#include "game/dice/dice_throws_file.h"

namespace {

// As the recorder rounds: the float nearest v rounded to a multiple of unit.
float Rounded(double v, double unit) {
    return static_cast<float>(std::round(v / unit) * unit);
}

TEST(PackedKeysTest, RecordedValuesComeBackAsTheSameFloats) {
    engine::Json keys = engine::Json::array();
    engine::Json turns = engine::Json::array();
    for (int k = 0; k < 40; ++k) {
        const double t = k / 30.0;
        // k / 30 gives times from 0 to 1.3 s. Rounded puts the values on a grid of 1e-4, or 1e-5
        // for the rotation parts; a value off the grid could not come back as the same float.
        keys.push_back({Rounded(t, 1e-4), Rounded(std::sin(t) * 3.7, 1e-4),
                        Rounded(-2.0 + t * t, 1e-4), Rounded(0.06531 * k, 1e-4)});
        turns.push_back({Rounded(t, 1e-4), Rounded(std::cos(t) * 0.7, 1e-5),
                         Rounded(-std::sin(t) * 0.5, 1e-5), Rounded(0.1, 1e-5),
                         Rounded(-0.49254, 1e-5)});
    }
    for (const auto& [list, rotation] : {std::pair{keys, false}, std::pair{turns, true}}) {
        const engine::Json packed = game::PackKeys(list, rotation);
        const engine::Json back =
            game::UnpackKeys(engine::JsonAsset("throws.json", {{"packed", packed}}), rotation);
        ASSERT_EQ(back.size(), list.size());
        for (size_t k = 0; k < list.size(); ++k)
            for (size_t i = 0; i < list[k].size(); ++i)
                EXPECT_EQ(back[k][i].get<float>(), list[k][i].get<float>()) << k << "," << i;
        EXPECT_EQ(game::PackKeys(back, rotation), packed);  // packing again changes nothing
    }
}

TEST(PackedKeysTest, MalformedListsAreRefusedWithTheirField) {
    // Eight numbers would split into four position columns of two, so the rotation flag is what
    // makes that case wrong. 18446744073709551615 is 2^64 - 1, more than a signed 64-bit integer
    // holds.
    const struct {
        const char* packed;
        bool rotation;
    } cases[] = {
        {R"([1, 2, 3])", false},              // not four columns of equal length
        {R"([1, 2, 3, 4, 5, 6, 7, 8])", true},  // not five
        {R"([1, 2.5, 3, 4])", false},         // not a whole number
        {R"([1, "2", 3, 4])", false},
        {R"([1, 2, 3, 1e300])", false},       // out of range
        {R"([1, 2, 3, 18446744073709551615])", false},
        {R"({"a": 1})", false},
    };
    for (const auto& c : cases) {
        engine::JsonAsset track("throws.json", {{"packed", engine::Json::parse(c.packed)}});
        try {
            game::UnpackKeys(track, c.rotation);
            // Reached when nothing was thrown. An exception of another type escapes the catch and
            // fails the test too.
            ADD_FAILURE() << "accepted " << c.packed;
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("packed"), std::string::npos) << e.what();
        }
    }
}

TEST(PackedKeysTest, ATrackWithBothKeysAndPackedKeysIsRefused) {
    // The packed position, in units of 1e-4, says the same as the keys beside it (1 is 0.0001), so
    // having both is the fault here, not a disagreement between them.
    const auto text = R"({"dice": 1, "recordings": [{"AnimationStateName": "Throw_0",
        "topSides": [1], "clip": {"length": 1, "tracks": [
        {"path": "Dice_0", "property": "LocalPosition", "packed": [0, 1, 2, 3],
         "keys": [[0, 0.0001, 0.0002, 0.0003]]},
        {"path": "Dice_0", "property": "LocalRotation", "packed": [0, 0, 0, 0, 100000]}]}}]})";
    EXPECT_THROW(game::DiceThrowsFile::Read(engine::JsonAsset("t.json", engine::Json::parse(text))),
                 engine::AssetError);
}

}  // namespace
