// Block looks: the grayed-look rule against the playable pairs, the shipped colour sets (a
// grayed block must read as such, and its symbol stay clear, for any colour vision), and
// each block's own material copy, which goes with its block.
#include "game/tower_view/block_visuals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "game/core/assets_configuration.h"
#include "game/core/bus.h"
#include "game/level/block.h"
#include "game/level/tower.h"
#include "game/level/tower_world.h"

namespace {

using game::BlockColor;
using game::BlockData;
using game::BlockDataList;
using game::BlockShape;

class BlockVisualsTest : public test_support::TowerWorld {
  protected:
    // A block of the given record, with the real template's look.
    game::BlockVisuals* MakeBlock(BlockColor color, BlockShape shape) {
        if (!tower) BuildTower(Level(1));
        auto* block = BlockAt(0, static_cast<int>(made++ % 3));
        block->SetupBlock(std::make_shared<BlockData>(color, shape), block->currentFloor.get());
        return block->GetComponent<game::BlockVisuals>();
    }
    static void Mark(std::shared_ptr<const BlockDataList> list) {
        game::Bus<game::Message::OnClickableBlocksUpdated>::Broadcast(std::move(list));
    }
    size_t made = 0;
};

std::shared_ptr<const BlockDataList> Pairs(std::vector<std::pair<BlockColor, BlockShape>> pairs) {
    auto list = std::make_shared<BlockDataList>();
    for (auto [c, s] : pairs) list->push_back(std::make_shared<BlockData>(c, s));
    return list;
}

// What the block shows, as the renderers hold it.
bool Shows(game::BlockVisuals* v, const game::BlockColorSO& set) {
    const engine::Material& m = v->BlockMR->material;
    return m.GetColor(engine::Material::kBaseColor) == set.BaseColor &&
           m.GetColor(engine::Material::kShadowColor) == set.ShadowColor &&
           v->ShapeColorSR_1->color == set.SpriteColor &&
           v->ShapeColorSR_2->color == set.SpriteColor;
}

TEST_F(BlockVisualsTest, OnlyABlockMatchingAPairInColourAndShapeStaysNormal) {
    using C = BlockColor;
    using S = BlockShape;
    struct Case {
        const char* label;
        C color;
        S shape;
        bool grayedBefore;
        std::shared_ptr<const BlockDataList> list;
        bool normalAfter;
    };
    const Case cases[] = {
        {"the pair itself", C::Color_2, S::Shape_3, false, Pairs({{C::Color_2, S::Shape_3}}), true},
        {"colour only", C::Color_2, S::Shape_1, false, Pairs({{C::Color_2, S::Shape_3}}), false},
        {"shape only", C::Color_4, S::Shape_3, false, Pairs({{C::Color_2, S::Shape_3}}), false},
        {"a later entry", C::Color_5, S::Shape_1, false,
         Pairs({{C::Color_1, S::Shape_1}, {C::Color_5, S::Shape_5}, {C::Color_5, S::Shape_1}}),
         true},
        {"grayed, now playable", C::Color_1, S::Shape_1, true, Pairs({{C::Color_1, S::Shape_1}}),
         true},
        {"grayed and still not playable", C::Color_1, S::Shape_1, true,
         Pairs({{C::Color_1, S::Shape_2}}), false},
        {"an empty list clears the marking", C::Color_3, S::Shape_2, true, Pairs({}), true},
        {"no list clears it too", C::Color_3, S::Shape_2, true, nullptr, true},
    };
    const auto& assets = game::AssetsConfiguration::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        game::BlockVisuals* v = MakeBlock(c.color, c.shape);
        if (c.grayedBefore) v->SetAsGrayed();
        Mark(c.list);
        EXPECT_EQ(v->isNormalLook, c.normalAfter);
        const int k = static_cast<int>(c.color);
        EXPECT_TRUE(Shows(v, c.normalAfter ? assets.NormalBlockSO[k] : assets.GrayedBlockSO[k]));
    }
}

TEST_F(BlockVisualsTest, EveryUpdateGraysAnUnmatchedBlockAgain) {
    game::BlockVisuals* v = MakeBlock(BlockColor::Color_1, BlockShape::Shape_1);
    Mark(Pairs({{BlockColor::Color_2, BlockShape::Shape_2}}));
    v->BlockMR->material.SetColor(engine::Material::kBaseColor, glm::vec4(1, 0, 1, 1));
    Mark(Pairs({{BlockColor::Color_3, BlockShape::Shape_3}}));
    EXPECT_TRUE(Shows(v, game::AssetsConfiguration::instance().GrayedBlockSO[0]));
}

TEST_F(BlockVisualsTest, EachBlockOwnsItsMaterialAndItGoesWithTheBlock) {
    // A texture on colour 0's material tells how many copies of it are alive.
    game::AssetsConfiguration assets = game::AssetsConfiguration::instance();
    auto texture = std::make_shared<engine::Texture>();
    assets.AllBlockMaterialData[0].SetTexture(texture);
    game::AssetsConfiguration::SetInstance(assets);
    const long unused = texture.use_count();

    game::BlockVisuals* a = MakeBlock(BlockColor::Color_1, BlockShape::Shape_1);
    game::BlockVisuals* b = MakeBlock(BlockColor::Color_1, BlockShape::Shape_2);
    EXPECT_GT(texture.use_count(), unused);
    b->SetAsGrayed();
    EXPECT_TRUE(Shows(a, assets.NormalBlockSO[0])) << "a block's look is its own";
    EXPECT_EQ(game::AssetsConfiguration::instance().AllBlockMaterialData[0].GetColor(
                  engine::Material::kBaseColor),
              assets.AllBlockMaterialData[0].GetColor(engine::Material::kBaseColor))
        << "the shared material is copied, never changed";

    engine::Destroy(tower->gameObject());
    tower = nullptr;
    runtime->Step();
    EXPECT_EQ(texture.use_count(), unused) << "every copy was released with its block";
}

// Relative luminance of an sRGB colour (0 black, 1 white) and the contrast ratio of two.
float Luminance(glm::vec4 c) {
    auto lin = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(glm::vec4 a, glm::vec4 b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// How far from grey: the spread of the channels, 0 for a grey.
float Chroma(glm::vec4 c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

TEST(BlockColourSets, GrayedBlocksReadAsSuchAndSymbolsStayClearForAnyColourVision) {
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    const auto& assets = game::AssetsConfiguration::instance();
    ASSERT_EQ(assets.GrayedBlockSO.size(), assets.NormalBlockSO.size());
    ASSERT_GE(assets.NormalBlockSO.size(), 6u);
    for (size_t k = 0; k < assets.NormalBlockSO.size(); ++k) {
        SCOPED_TRACE("colour " + std::to_string(k));
        const game::BlockColorSO& normal = assets.NormalBlockSO[k];
        const game::BlockColorSO& grayed = assets.GrayedBlockSO[k];
        // Without any colour vision only lightness is left: the grayed body must differ from
        // the normal one in lightness, not in hue alone.
        EXPECT_GE(Contrast(normal.BaseColor, grayed.BaseColor), 2.0f);
        EXPECT_GE(Contrast(normal.ShadowColor, grayed.ShadowColor), 1.5f);
        EXPECT_LE(Chroma(grayed.BaseColor), 0.12f) << "grayed reads as grey";
        EXPECT_GE(Chroma(normal.BaseColor), 0.4f);
        // The symbol shows on lit and on shaded faces in both looks.
        for (const game::BlockColorSO* set : {&normal, &grayed}) {
            EXPECT_GE(Contrast(set->SpriteColor, set->BaseColor), 3.0f);
            EXPECT_GE(Contrast(set->SpriteColor, set->ShadowColor), 3.0f);
        }
    }
    game::Configuration::ResetInstancesForTests();
}

}  // namespace
