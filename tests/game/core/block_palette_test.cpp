// The block palette: each colour is defined once in Assets.json, and the blocks' looks, their
// materials, the greying and the dice's tints all follow a change to it; a palette that names
// a colour twice, or a BlockColors entry the palette lacks, is refused naming the entry.
#include <gtest/gtest.h>

#include "engine/platform/records/json_asset.h"
#include "game/core/assets_configuration.h"
#include "support/json_files.h"

namespace {

engine::Json ShippedAssets() {
    return testenv::ReadJsonFile(std::string(DICETOWER_ASSETS_DIR) +
                                 "/Resources/_Configuration/Assets.json");
}

game::AssetsConfiguration Load(const engine::Json& json) {
    return game::AssetsConfiguration::Load(engine::JsonAsset("Assets.json", json));
}

TEST(BlockPaletteTest, OneChangeToAPaletteColourReachesEveryLookOfIt) {
    engine::Json json = ShippedAssets();
    const std::string name = json["BlockColors"][1].get<std::string>();
    for (engine::Json& colour : testenv::JsonAt(json, "/BlockPalette"))
        if (colour["name"] == engine::Json(name)) {
            colour["BaseColor"] = "#102030";
            colour["ShadowColor"] = "#000000";
            colour["Grayed"]["BaseColor"] = "#404040";
        }
    const game::AssetsConfiguration a = Load(json);
    const glm::vec4 base(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f);
    EXPECT_EQ(a.NormalBlockSO.at(1).BaseColor, base);
    EXPECT_EQ(a.AllBlockMaterialData.at(1).GetColor(engine::Material::kBaseColor), base);
    EXPECT_EQ(a.AllBlockMaterialData.at(1).GetColor(engine::Material::kShadowColor),
              glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(a.AllBlockColorData.at(1), base) << "the dice's tint";
    EXPECT_EQ(a.GrayedBlockSO.at(1).BaseColor, glm::vec4(glm::vec3(0x40 / 255.0f), 1.0f));
    EXPECT_NE(a.NormalBlockSO.at(0).BaseColor, base) << "the other colours stay";

    // BlockColors picks palette colours by name, in any order; colour-less faces come sixth.
    json["BlockColors"] = {name, json["BlockColors"][0]};
    json["NoColorFace"] = "#FF00FF";
    const game::AssetsConfiguration b = Load(json);
    ASSERT_EQ(b.NormalBlockSO.size(), 2u);
    EXPECT_EQ(b.NormalBlockSO[0].BaseColor, base);
    ASSERT_EQ(b.AllBlockColorData.size(), 7u);
    EXPECT_EQ(b.AllBlockColorData[6], glm::vec4(1, 0, 1, 1));
}

TEST(BlockPaletteTest, APaletteNameTwiceOrAColourItLacksIsRefused) {
    struct Case {
        const char* pointer;
        engine::Json value;
        const char* field;
    };
    const Case cases[] = {
        {"/BlockPalette/3/name", "Orange", "BlockPalette[3].name"},
        {"/BlockColors/2", "Mauve", "BlockColors[2]"},
        {"/BlockPalette/0/name", "", "BlockPalette[0].name"},
        {"/BlockPalette/0/Grayed/BaseColor", engine::Json::array({255, 0, 0}),
         "BlockPalette[0].Grayed.BaseColor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        engine::Json json = ShippedAssets();
        testenv::JsonAt(json, c.pointer) = c.value;
        try {
            Load(json);
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
        }
    }
}

}  // namespace
