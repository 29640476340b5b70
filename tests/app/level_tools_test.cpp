// The level commands of dicetower-tools, and the level asset checks they share with the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/shared/level_tools.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/json_asset.h"
#include "game/level/level_so.h"

namespace {

namespace fs = std::filesystem;

class LevelToolsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("dicetower-level-tools-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& json) {
        std::string path = (dir / name).string();
        std::ofstream(path) << json;
        return path;
    }
    int Run(std::vector<std::string_view> args) {
        out.str("");
        err.str("");
        return app::RunLevelCommand(args, out, err);
    }

    fs::path dir;
    std::ostringstream out, err;
};

TEST_F(LevelToolsTest, GenerateReplacesTheLayoutByOneFullFloorPerStorey) {
    std::string path = Write("l.json", R"({"towerHeight": 5, "TreasurePrefab": "Chest",
        "DiceGameplayType": "Reroll", "blockArrangement": ["TwoLeft","TwoLeft","TwoLeft",
        "TwoLeft","TwoLeft","TwoLeft","TwoLeft","TwoLeft","TwoLeft"]})");
    ASSERT_EQ(Run({"generate-arrangements", path}), 0) << err.str();
    game::LevelSO level = game::LoadLevelSO(path);
    EXPECT_EQ(level.blockArrangement,
              std::vector<game::BlockArrangement>(5, game::BlockArrangement::FullFloor));
    EXPECT_EQ(level.DiceGameplayType, game::DiceGameplayType::Reroll) << "other fields kept";
    EXPECT_TRUE(level.rerollType());
    EXPECT_FALSE(level.classicType());
}

TEST_F(LevelToolsTest, GenerateOnAZeroFloorLevelLeavesAnEmptyList) {
    game::LevelSO level;
    level.towerHeight = 0;
    level.blockArrangement = {game::BlockArrangement::OneCenter};
    level.GenerateBlockArrangements();
    EXPECT_TRUE(level.blockArrangement.empty());
}

TEST_F(LevelToolsTest, RandomizeDrawsEveryFloorAndRepeatsWithTheSameSeed) {
    std::string path = Write("r.json", R"({"towerHeight": 7, "TreasurePrefab": "Chest"})");
    ASSERT_EQ(Run({"randomize-arrangements", path, "--seed", "42"}), 0) << err.str();
    auto first = game::LoadLevelSO(path).blockArrangement;
    ASSERT_EQ(first.size(), 7u);
    ASSERT_EQ(Run({"randomize-arrangements", path, "--seed", "42"}), 0);
    EXPECT_EQ(game::LoadLevelSO(path).blockArrangement, first);
    EXPECT_EQ(Run({"randomize-arrangements", path, "--seed", "x"}), 2);
}

TEST_F(LevelToolsTest, BrokenLevelsAreRefusedWithFileAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"({"towerHeight": 0, "TreasurePrefab": "Chest"})", "towerHeight"},
        {R"({"towerHeight": 3, "TreasurePrefab": "Chest", "blockArrangement": ["FullFloor"]})",
         "blockArrangement"},
        {R"({"towerHeight": 1, "blocksInFloor": 4, "TreasurePrefab": "Chest",
             "blockArrangement": ["FullFloor"]})",
         "blocksInFloor"},
        {R"({"towerHeight": 1, "numberOfColors": 0, "TreasurePrefab": "Chest",
             "blockArrangement": ["FullFloor"]})",
         "numberOfColors"},
        {R"({"towerHeight": 1, "numberOfShapes": 0, "TreasurePrefab": "Chest",
             "blockArrangement": ["FullFloor"]})",
         "numberOfShapes"},
        {R"({"towerHeight": 1, "blockArrangement": ["FullFloor"]})", "TreasurePrefab"},
        {R"({"towerHeight": 1, "TreasurePrefab": "Chest", "blockArrangement": ["Wide"]})",
         "blockArrangement[0]"},
        {R"({"towerHeight": 1, "TreasurePrefab": "Chest", "DiceGameplayType": "Poker",
             "blockArrangement": ["FullFloor"]})",
         "DiceGameplayType"},
        {R"({"towerHeight": "7"})", "towerHeight"},
        {R"({"towerHeight": 18446744073709551615})", "towerHeight"},
        {R"({"towerHeight": 7,)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string path = Write("bad.json", c.json);
        try {
            game::LoadLevelSO(path);
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.path(), path);
            EXPECT_EQ(e.field(), c.field);
        }
        EXPECT_EQ(Run({"check", path}), 1);
        EXPECT_NE(err.str().find(path), std::string::npos);
    }
}

TEST_F(LevelToolsTest, ShippedLevelsPassTheCheck) {
    std::vector<std::string> paths;
    for (const auto& entry :
         fs::directory_iterator(fs::path(DICETOWER_ASSETS_DIR) / "Resources/Levels"))
        paths.push_back(entry.path().string());
    ASSERT_FALSE(paths.empty());
    std::vector<std::string_view> args{"check"};
    for (const auto& p : paths) args.push_back(p);
    EXPECT_EQ(Run(args), 0) << err.str();
}

}  // namespace
