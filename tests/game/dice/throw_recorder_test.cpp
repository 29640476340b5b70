// Recorded throws: every shipped recording ends each die on the side it names, flat on the
// box's floor, before the dice fly to the tray, for as many dice as any shipped level throws;
// the recorder is real physics and, seeded, writes the same file every time; a malformed
// recordings file is refused with the field at fault.
#include "game/dice/throw_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/scene/dice_scene.h"
#include "engine/platform/records/json_asset.h"
#include "game/core/configuration.h"
#include "game/core/levels_configuration.h"
#include "game/dice/dice_sides.h"

namespace {

// Returns a reference into t, so t must outlive it. A missing track throws, which fails the
// calling test by an uncaught exception instead of giving it an empty track to sample.
const engine::AnimationTrack& TrackOf(const game::DiceThrow& t, int die,
                                      engine::AnimatedProperty property) {
    for (const auto& track : t.clip.tracks)
        if (track.path == game::DieObjectName(die) && track.property == property) return track;
    throw std::runtime_error("no track");
}

// The pose a die is left in: the last key of each of its tracks.
void ExpectEndsFlatOnItsTopSide(const game::DiceThrowsFile& file, const game::DiceBoxDef& box) {
    // Works for shipped and freshly recorded files alike: the expected side comes from the throw's
    // own topSides, so nothing here depends on particular recordings.
    for (const game::DiceThrow& t : file.throws) {
        SCOPED_TRACE(t.data.AnimationStateName);
        // Asserted first because topSides[i] is read below for i up to file.dice - 1.
        ASSERT_EQ(static_cast<int>(t.data.topSides.size()), file.dice);
        for (int i = 0; i < file.dice; ++i) {
            SCOPED_TRACE("die " + std::to_string(i));
            // 1e9 seconds lies far past the end of a clip, where sampling holds the last key, so
            // the clip's length need not be known.
            const glm::quat end =
                TrackOf(t, i, engine::AnimatedProperty::LocalRotation).SampleRotation(1e9f);
            const glm::vec3 at =
                TrackOf(t, i, engine::AnimatedProperty::LocalPosition).Sample(1e9f);
            float flat = 0.0f;
            EXPECT_EQ(game::TopSide(end, {0, 1, 0}, &flat), t.data.topSides[i]);
            EXPECT_GT(flat, 0.98f);
            // The position is the die's centre, so on a floor at height 0 it sits half a die up,
            // give or take 0.06.
            EXPECT_NEAR(at.y, 0.5f * box.dieSize, 0.06f) << "resting on the floor";
            // inner is a floor size, its x along world x and its y along world z. The centre is
            // what is bounded here, not the die's corners.
            EXPECT_LE(std::abs(at.x), 0.5f * box.inner.x);
            EXPECT_LE(std::abs(at.z), 0.5f * box.inner.y);
        }
    }
}

class ThrowRecorderTest : public ::testing::Test {
  protected:
    void SetUp() override { game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR); }
    // The configuration instances outlive a test; dropping them keeps one test's values out of the
    // next.
    void TearDown() override { game::Configuration::ResetInstancesForTests(); }
    app::DiceTrayValues Tray() { return app::ReadDiceTray(); }
};

TEST_F(ThrowRecorderTest, ShippedRecordingsEndOnTheirTopSidesBeforeTheFlight) {
    const app::DiceTrayValues tray = Tray();
    const game::DiceBoxDef& box = tray.box;
    const float animToTopDelay = tray.times.animToTopDelay;
    const game::DiceThrowsFile file =
        game::DiceThrowsFile::Load(game::Configuration::AssetsRoot() / "Resources" / tray.throws);

    EXPECT_GE(file.throws.size(), 8u);
    // A file has one fixed number of dice for its recordings, so that number must cover the
    // largest throw of any level, found here through ThrowSize.
    int largest = 0;
    for (const auto& level : game::LevelsConfiguration::instance().AllLevels)
        largest = std::max(largest, app::ThrowSize(*level));
    EXPECT_GE(file.dice, largest);
    EXPECT_GE(file.dice, 6) << "a double-coding level of three colour and three shape dice";
    ExpectEndsFlatOnItsTopSide(file, box);
    // The 0.2 s margin leaves a pause between the end of the clip and the flight: with a delay of
    // 2 s, a clip would have to be shorter than 1.8 s.
    for (const game::DiceThrow& t : file.throws)
        EXPECT_LT(t.clip.duration(), animToTopDelay - 0.2f)
            << t.data.AnimationStateName << ": the dice lie still before they fly";
}

TEST_F(ThrowRecorderTest, SeededRecorderWritesTheSameThrowsEveryTime) {
    game::ThrowRecorderOptions options;
    options.count = 2;
    options.dice = 6;
    options.seed = 11;
    options.box = Tray().box;
    const game::DiceThrowsFile first = game::RecordThrows(options);
    ExpectEndsFlatOnItsTopSide(first, options.box);
    EXPECT_EQ(game::RecordThrows(options).ToText(), first.ToText());
    // A seed whose attempts do not overlap the first run's (a failed attempt moves on to the
    // next seed, so neighbouring seeds may share throws).
    options.seed = 40;
    const game::DiceThrowsFile other = game::RecordThrows(options);
    EXPECT_NE(other.ToText(), first.ToText());

    // Real physics: each die falls from the spawn point and tumbles before it rests.
    for (int i = 0; i < options.dice; ++i) {
        const auto& rotation = TrackOf(first.throws[0], i, engine::AnimatedProperty::LocalRotation);
        const auto& position = TrackOf(first.throws[0], i, engine::AnimatedProperty::LocalPosition);
        EXPECT_GT(position.keys.front().value.y, options.box.spawnPoint.y - 1.01f);
        EXPECT_GT(rotation.keys.size(), 3u) << "die " << i << " turns on its way";
    }
    // What is written reads back as it was recorded.
    const game::DiceThrowsFile back = game::DiceThrowsFile::Read(
        engine::JsonAsset("throws.json", engine::Json::parse(first.ToText())));
    EXPECT_EQ(back.ToText(), first.ToText());
}

TEST_F(ThrowRecorderTest, MalformedRecordingsNameTheField) {
    // A complete pair of tracks for die 0. The first number of a key is its time; the die rests at
    // height 0.5 with the identity rotation.
    const std::string track0 =
        R"({"path": "Dice_0", "property": "LocalPosition", "keys": [[0, 0, 0.5, 0]]},)"
        R"({"path": "Dice_0", "property": "LocalRotation", "keys": [[0, 0, 0, 0, 1]]})";
    auto file = [&](const std::string& recording) {
        return R"({"dice": 1, "recordings": [)" + recording + "]}";
    };
    auto recording = [&](const std::string& name, const std::string& sides,
                         const std::string& tracks) {
        return R"({"AnimationStateName": ")" + name + R"(", "topSides": )" + sides +
               R"(, "clip": {"tracks": [)" + tracks + "]}}";
    };
    struct Case {
        std::string text;
        const char* field;
    };
    // Indices in the expected fields count from 0, so the second recording named A is blamed as
    // recordings[1]. Side 7 is refused because a die's sides run from 1 to 6, and the case that
    // expects clip.tracks has a position track but no rotation track.
    const Case cases[] = {
        {R"({"dice": 0, "recordings": []})", "dice"},
        {R"({"dice": 1, "recordings": []})", "recordings"},
        {file(recording("", "[1]", track0)), "recordings[0].AnimationStateName"},
        {file(recording("A", "[]", track0)), "recordings[0].topSides"},
        {file(recording("A", "[7]", track0)), "recordings[0].topSides[0]"},
        {file(recording(
             "A", "[1]",
             R"({"path": "Dice_0", "property": "LocalPosition", "keys": [[0, 0, 0, 0]]})")),
         "recordings[0].clip.tracks"},
        {R"({"dice": 1, "recordings": [)" + recording("A", "[1]", track0) + "," +
             recording("A", "[2]", track0) + "]}",
         "recordings[1].AnimationStateName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            game::DiceThrowsFile::Read(
                engine::JsonAsset("throws.json", engine::Json::parse(c.text)));
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            // The whole field path is compared, not a part of the message, so a refusal for
            // another reason fails the case.
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
    // The control: the same helpers with nothing broken are accepted, so the refusals above come
    // from the parts that were changed. It also shows that a clip without a length can be read.
    EXPECT_NO_THROW(game::DiceThrowsFile::Read(engine::JsonAsset(
        "throws.json", engine::Json::parse(file(recording("A", "[1]", track0))))));
}

}  // namespace
