// Every record kind through its field list: a sample that sets every field loads, writes back
// under the same keys in the same order, and loads again to an equal record; each field alone
// makes a record differ from a fresh one, so equality sees every field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/host/app_info.h"
#include "core_test_env.h"
#include "engine/platform/files/atomic_file.h"
#include "engine/platform/records/json.h"
#include "engine/platform/records/json_record.h"
#include "game/core/assets_configuration.h"
#include "game/core/audio_configuration.h"
#include "game/core/editor_configuration.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/gui_configuration.h"
#include "game/core/level_so.h"
#include "game/core/levels_configuration.h"
#include "game/core/physics_layers_configuration.h"
#include "game/core/player_progress.h"

namespace {

namespace fs = std::filesystem;

// A level the level list can name; "Dev" differs from the others.
std::string LevelText(int floors) {
    // The arrangement is built with exactly as many names as the height says. LevelText(3) gives
    // towerHeight 3 and a list of three FullFloor entries.
    engine::Json level = {{"towerHeight", floors},
                          {"TreasurePrefab", "Chest"},
                          {"TreasureUnlockFloor", 1},
                          {"blockArrangement", std::vector<std::string>(floors, "FullFloor")}};
    return level.dump();
}

// Per kind: a stored sample with every field away from its default, how a record is read, and
// the shipped files of that kind.
template <class T>
struct Kind {
    // The general way in: the parsed JSON goes to the record's own Load, wrapped with the path it
    // is said to come from. LevelSO and PlayerProgress replace this struct with their own below.
    static T Load(const engine::Json& json, const fs::path& path) {
        return T::Load(engine::JsonAsset(path.string(), json));
    }
    // A configuration has a single shipped file, found through the record's own kAssetName, so
    // renaming the asset in the record moves this check along with it.
    static std::vector<fs::path> Shipped() {
        return {fs::path(app::BuiltInAssetsDir()) / "Resources/_Configuration" /
                (std::string(T::kAssetName) + ".json")};
    }
};

// Declared without a body on purpose of the linker: a kind listed in RecordKinds with no
// specialization here fails to link instead of being tested with an empty sample.
template <class T>
std::string Sample();

template <>
std::string Sample<game::GameplayConfiguration>() {
    // Keys must stand in the order of the record's field list, because the test compares key
    // sequences and not sets. A new field needs its key at the matching place here, with a value
    // other than its default.
    return R"({"RemoveBlockAnimTime": 0.45, "RemoveBlockAnimFakeDoneTime": 0.3,
        "RemoveBlockAnimEase": "InQuad", "GravityDelay": 0.07, "FallSpeed": 6.5,
        "FallBlockAnimEase": "OutBounce", "shakeFallAngle": 2.0, "shakeRemoveAngle": 1.5,
        "shakeAngleMult": -0.5, "shakeTime1": 0.12, "shakeTime2": 0.18, "shakeTime3": 0.25,
        "shakeDelay": 0.03, "shakeEase": "OutSine", "shakeIdleAngle": 0.5,
        "shakeIdleEase": "InOutSine", "BlockRemovedCoins": 1, "TreasureCoins": 10,
        "RerollCoinsCost": 5, "WinStateBlocksOnBoard": 4, "FloorHeight": 1.25,
        "PreloadLevelOnStartup": true, "MarkClickableBlocks": true,
        "MarkClickableBlocksClassic": true})";
}

template <>
std::string Sample<game::LevelsConfiguration>() {
    // The names are those of the level files the fixture writes: A, B and Dev. A name added here
    // needs a file there too.
    return R"({"AllLevels": ["A", "B", "A"], "LevelRepeatStartIndex": 1, "useDevLevel": true,
        "devLevel": "Dev"})";
}

template <>
std::string Sample<game::AssetsConfiguration>() {
    // The two palette entries differ in form. Amber gives colours as hex text, one of them with
    // eight digits, and has a Grayed block; Night gives one colour as an array of three numbers
    // and has no Grayed block. BlockColors refers to the palette by name and may repeat one.
    return R"({"TowerPrefab": "Tower", "BlockPrefab": "Block",
        "BlockPalette": [{"name": "Amber", "BaseColor": "#E69F00", "ShadowColor": "#8F6300",
                          "SpriteColor": "#3A2F0BCC", "shader": "Unlit",
                          "Grayed": {"BaseColor": "#B5B5B8", "ShadowColor": "#707077",
                                     "SpriteColor": "#8A8A8A"}},
                         {"name": "Night", "BaseColor": [0.1, 0.2, 0.3],
                          "ShadowColor": "#357090", "SpriteColor": "#FFFFFF", "shader": "Lit"}],
        "BlockColors": ["Night", "Amber", "Night"],
        "NoColorFace": [0.5, 0.25, 1.0, 0.5],
        "AllBlockShapeData": ["shape_star", "shape_none"]})";
}

template <>
std::string Sample<game::GUIConfiguration>() {
    // Key spellings, hidePopusTime included, must equal those in the field list. Changing one here
    // alone fails the key comparison.
    return R"({"AllGUIScreens": [{"template": "Win", "GUIScreenType": "GameoverWin"},
                                 {"template": "Tut", "GUIScreenType": "Tutorial"}],
        "ForceSafeAreaForIphone": true, "SafeAreaPadding": {"left": 1, "right": 2, "top": 30,
        "bottom": 4}, "AdsEnabled": true, "winPanelDelay": 2.5,
        "winPanelWithExplosivesDelay": 3.0, "losePanelDelay": 1.25, "privacyPolicyURL": "https://example.org/p",
        "showScreenTime": 0.5, "hideScreenTime": 0.4, "showPopupTime": 0.3,
        "hidePopusTime": 0.2, "maxPixelRatio": 1.5,
        "largerTextScale": 1.4})";
}

template <>
std::string Sample<game::AudioConfiguration>() {
    engine::Json sample;
    // The keys are built from kSoundCount, so the sample grows with the number of sounds. Index 0
    // gives the key _clipsArray_0 holding the two names clip0 and alt. Counting upwards also puts
    // the keys in the order the test compares.
    for (int i = 0; i < game::AudioConfiguration::kSoundCount; ++i)
        sample["_clipsArray_" + std::to_string(i)] = {"clip" + std::to_string(i), "alt"};
    return sample.dump();
}

template <>
std::string Sample<game::EditorConfiguration>() {
    return R"({"reloadPollSeconds": 1.5, "reloadNoticeColor": [0.5, 0.25, 1.0, 1.0],
        "reloadNoticeSize": 20, "reloadPanelColor": [0.1, 0.2, 0.3, 0.5], "reloadPanelTop": 300,
        "reloadPanelHeight": 200})";
}

template <>
std::string Sample<game::PhysicsLayersConfiguration>() {
    return R"({"BlockLayer": 3, "TreasureLayer": 30, "GroundHeight": -1.25})";
}

template <>
std::string Sample<game::LevelSO>() {
    // blockArrangement lists ten names to match the towerHeight of 10; change the two together.
    return R"({"towerHeight": 10, "blocksInFloor": 2, "numberOfShapes": 5, "numberOfColors": 4,
        "TreasurePrefab": "BigChest", "TreasureUnlockFloor": 2,
        "DiceGameplayType": "DoubleCoding", "NumberOfDices": 2, "NumberOfDicesColors": 4,
        "NumberOfDicesShapes": 5, "blockArrangement": ["FullFloor", "TwoLeft", "TwoRight",
        "TwoEdges", "OneCenter", "FullFloor", "TwoLeft", "OneCenter", "FullFloor", "TwoEdges"]})";
}

template <>
struct Kind<game::LevelSO> {
    static game::LevelSO Load(const engine::Json& json, const fs::path& path) {
        return game::LevelSO::Load(engine::JsonAsset(path.string(), json));
    }
    static std::vector<fs::path> Shipped() {
        // The listing order of a directory is unspecified, which does no harm because each file is
        // checked by itself. Whatever lies in the folder is parsed as JSON, so a file of another
        // type there would fail the test.
        std::vector<fs::path> files;
        for (const auto& entry :
             fs::directory_iterator(fs::path(app::BuiltInAssetsDir()) / "Resources/Levels"))
            files.push_back(entry.path());
        return files;
    }
};

template <>
std::string Sample<game::PlayerProgress>() {
    // The three switches are false because a sample value has to differ from the one in a fresh
    // record.
    return R"({"Level": 12, "globalLevelDoneCount": 30, "tutorialDone": true, "coins": 250,
        "musicOn": false, "sfxOn": false, "hapticOn": false, "appQuitTime": 1064938343.589,
        "finishedTutorials": 2, "levelAttemptNum": 3, "seenRuleCards": 2})";
}

template <>
struct Kind<game::PlayerProgress> {
    // Progress is filled into a fresh record instead of being loaded as an asset, so the path is
    // not needed.
    static game::PlayerProgress Load(const engine::Json& json, const fs::path&) {
        game::PlayerProgress p;
        game::ProgressFromJson(json, p);
        return p;
    }
    // With no files to visit, the shipped-files test passes for this kind without checking
    // anything.
    static std::vector<fs::path> Shipped() { return {}; }
};

template <class T>
std::vector<std::string> DescribedKeys() {
    // The lambda is generic because fields of one record have different types. The keys come out
    // in the order ForEachField visits them.
    std::vector<std::string> keys;
    engine::ForEachField(T::fields, [&](const auto& field) { keys.push_back(field.key); });
    return keys;
}

template <class Json>
std::vector<std::string> KeysOf(const Json& json) {
    // Only top-level keys are collected. Keys inside nested objects, such as those of
    // SafeAreaPadding, are not compared by the tests.
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    return keys;
}

template <class T>
class RecordRoundTripTest : public ::testing::Test {
  protected:
    RecordRoundTripTest() {
        // The folder has to exist before the level files are written, and the files before the
        // test body loads a record that names them.
        fs::create_directories(root.path() / "Resources/Levels");
        for (auto [name, floors] : {std::pair{"A", 2}, {"B", 3}, {"Dev", 4}})
            EXPECT_TRUE(engine::WriteFileAtomically(
                root.path() / "Resources/Levels" / (std::string(name) + ".json"),
                LevelText(floors)));
        game::Configuration::SetAssetsRoot(root.path());
    }
    // A destructor's body runs before the members are destroyed, so the configuration instances
    // are reset while root still exists.
    ~RecordRoundTripTest() override { game::Configuration::ResetInstancesForTests(); }

    // Where a written record is stored; a level's name is its file's stem.
    fs::path File() const { return root.path() / "Resources/Levels/Sample.json"; }

    testenv::TempFolder root;
};

using RecordKinds =
    ::testing::Types<game::GameplayConfiguration, game::LevelsConfiguration,
                     game::AssetsConfiguration, game::GUIConfiguration, game::AudioConfiguration,
                     game::EditorConfiguration, game::PhysicsLayersConfiguration, game::LevelSO,
                     game::PlayerProgress>;
// Both tests below run once per listed kind. A new kind needs an entry in the list, a Sample, and
// its own Kind if the general one does not fit.
TYPED_TEST_SUITE(RecordRoundTripTest, RecordKinds);

TYPED_TEST(RecordRoundTripTest, WriteThenLoadGivesAnEqualRecord) {
    using T = TypeParam;
    const auto sample = engine::Json::parse(Sample<T>());
    // The sample sets every described field, and nothing else.
    ASSERT_EQ(KeysOf(sample), DescribedKeys<T>());

    const T loaded = Kind<T>::Load(engine::Json::parse(sample.dump()), this->File());
    const engine::Json written = engine::WriteFields(loaded);
    // Only the keys are held against the sample. A value may be written in another form than the
    // sample used, so values are compared between records and between two writes instead.
    EXPECT_EQ(KeysOf(written), DescribedKeys<T>()) << written.dump();

    // Through the file's text, as the game and the tools store it.
    ASSERT_TRUE(engine::WriteFileAtomically(this->File(), written.dump(2)));
    const T reloaded =
        Kind<T>::Load(engine::Json::parse(*engine::ReadWholeFile(this->File())), this->File());
    EXPECT_TRUE(reloaded == loaded) << written.dump();
    // A second write must equal the first, so saving an unchanged record again does not alter its
    // content.
    EXPECT_EQ(engine::WriteFields(reloaded), written);

    // Each field on its own tells a record from a fresh one.
    engine::ForEachField(T::fields, [&](const auto& field) {
        T one{};
        // One field is copied through its member pointer into an otherwise fresh record. For
        // PlayerProgress, coins becomes 250 while the rest stays at its defaults, and the
        // comparison with T{} must notice.
        one.*field.member = loaded.*field.member;
        EXPECT_FALSE(one == T{}) << field.key << " is not compared, or the sample leaves it as new";
    });
}

TYPED_TEST(RecordRoundTripTest, ShippedFilesHoldOnlyDescribedKeys) {
    using T = TypeParam;
    const std::vector<std::string> described = DescribedKeys<T>();
    for (const fs::path& file : Kind<T>::Shipped()) {
        auto json = engine::Json::parse(*engine::ReadWholeFile(file));
        // The check goes one way: a described key may be absent from a shipped file, but a key the
        // record does not know, such as a misspelt one, fails.
        for (const std::string& key : KeysOf(json))
            EXPECT_NE(std::find(described.begin(), described.end(), key), described.end())
                << file << ": \"" << key << "\" is read by no field";
    }
}

}  // namespace
