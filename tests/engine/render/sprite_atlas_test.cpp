/*
 * Tests the sprite atlas by reading its bytes directly, without a renderer. The tests look a
 * sprite up by name, turn its texture rectangle back into pixels and compare the texels there with
 * what the shape needs. A low byte means inside a shape and a high one outside, with 128 at the
 * edge. The tests share the atlas from Get(), and one builds a second to compare with it.
 */
#include "engine/render/sprite_atlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using engine::SpriteAtlas;
using engine::SpriteInfo;

// Texel of a sprite at a point of its cell given in cell fractions (0,0 top-left).
int Texel(const SpriteAtlas& atlas, const SpriteInfo& info, float fx, float fy) {
    const engine::Image& image = atlas.image();
    // Rounds to the nearest pixel, since a product such as 31.999998 would otherwise be cut to 31,
    // in the neighbouring cell.
    int x0 = static_cast<int>(info.u0 * static_cast<float>(image.width) + 0.5f);
    int y0 = static_cast<int>(info.v0 * static_cast<float>(image.height) + 0.5f);
    // Width alone gives the size for both axes, so a cell must be square in pixels.
    int size = static_cast<int>((info.u1 - info.u0) * static_cast<float>(image.width) + 0.5f);
    // A fraction of 1.0 would land one past the cell, so it is held at the last texel: with size
    // 32, 0.5 gives 16 and 1.0 gives 31.
    int x = x0 + std::min(size - 1, static_cast<int>(fx * static_cast<float>(size)));
    int y = y0 + std::min(size - 1, static_cast<int>(fy * static_cast<float>(size)));
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

// Set DICETOWER_DUMP_ATLAS=file.png to look at the atlas: edges drawn as they would render
// at the atlas's own scale, with the raw distance faintly behind.
void MaybeDump(const SpriteAtlas& atlas) {
    const char* path = std::getenv("DICETOWER_DUMP_ATLAS");
    if (!path) return;
    const engine::Image& image = atlas.image();
    std::vector<uint8_t> rgba(static_cast<size_t>(image.width) * image.height * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        float v = image.pixels[i] / 255.0f;
        // The edge value 128 gives a coverage of 0.5, and the factor 12 makes the step steep: byte
        // 117 already has full coverage and byte 139 none.
        float coverage = std::clamp((128.0f / 255.0f - v) * 12.0f + 0.5f, 0.0f, 1.0f);
        auto c = static_cast<uint8_t>(40 + 215 * coverage);
        rgba[i * 4 + 0] = c;
        rgba[i * 4 + 1] = c;
        // Blue shows whichever is brighter, the edge picture or the inverted byte, so outside a
        // shape the field appears as a blue tint: byte 155 gives 100 against the grey of 40.
        rgba[i * 4 + 2] = static_cast<uint8_t>(std::max<int>(c, 255 - image.pixels[i]));
        rgba[i * 4 + 3] = 255;
    }
    stbi_write_png(path, image.width, image.height, 4, rgba.data(), image.width * 4);
}

TEST(SpriteAtlasTest, EverySpriteIsFoundAndLiesInTheImage) {
    const SpriteAtlas& atlas = SpriteAtlas::Get();
    // Runs before the checks so that the picture is written even when one of them fails.
    MaybeDump(atlas);
    EXPECT_EQ(atlas.image().channels, 1);
    EXPECT_EQ(atlas.image().pixels.size(),
              static_cast<size_t>(atlas.image().width) * atlas.image().height);
    for (const char* name : {"shape_circle", "shape_square", "shape_triangle", "shape_star",
                             "shape_heart", "shape_diamond", "shape_none", "coin", "lock", "hand",
                             "panel", "button", "circle_soft", "white"}) {
        int id = atlas.Find(name);
        // Stops the test here, before -1 could be used as an index by info().
        ASSERT_GE(id, 0) << name;
        const SpriteInfo& info = atlas.info(id);
        EXPECT_EQ(info.name, name);
        EXPECT_GE(info.u0, 0.0f);
        EXPECT_GE(info.v0, 0.0f);
        EXPECT_LE(info.u1, 1.0f);
        EXPECT_LE(info.v1, 1.0f);
        EXPECT_LT(info.u0, info.u1);
        EXPECT_LT(info.v0, info.v1);
    }
    EXPECT_EQ(atlas.Find("shape_octagon"), -1);
}

TEST(SpriteAtlasTest, IdsAreTheSameInEveryBuild) {
    const SpriteAtlas& shared = SpriteAtlas::Get();
    EXPECT_EQ(&shared, &SpriteAtlas::Get());
    // Built apart from the shared atlas, so the comparisons below fail if ids or pixels vary from
    // one build to the next.
    SpriteAtlas fresh;
    ASSERT_EQ(fresh.count(), shared.count());
    for (int id = 0; id < shared.count(); ++id) {
        EXPECT_EQ(fresh.info(id).name, shared.info(id).name);
        // Also fails if two sprites share a name, because one name can lead back to only one id.
        EXPECT_EQ(shared.Find(shared.info(id).name), id);
    }
    EXPECT_EQ(fresh.image().pixels, shared.image().pixels);
    // The block shapes come first, in the order of the game's shape enumeration.
    EXPECT_EQ(shared.Find("shape_circle"), 0);
    EXPECT_EQ(shared.Find("shape_diamond"), 5);
}

// Centre inside, the four cell corners well outside.
TEST(SpriteAtlasTest, SymbolsAreInsideAtTheirCentreAndOutsideAtTheCorners) {
    const SpriteAtlas& atlas = SpriteAtlas::Get();
    struct Case {
        const char* name;
        // False skips the centre check; it does not demand that the centre lies outside.
        bool centreInside;
    };
    const Case cases[] = {
        {"shape_circle", true}, {"shape_square", true}, {"shape_triangle", true},
        {"shape_star", true},   {"shape_heart", true},  {"shape_diamond", true},
        {"shape_none", true},   {"coin", true},         {"lock", true},
        {"hand", false},        {"panel", true},        {"button", true},
        {"circle_soft", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteInfo& info = atlas.info(atlas.Find(c.name));
        if (c.centreInside) {
            EXPECT_LT(Texel(atlas, info, 0.5f, 0.5f), 128);
        }
        for (auto [fx, fy] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}})
            EXPECT_GT(Texel(atlas, info, fx, fy), 200) << fx << "," << fy;
    }
    const SpriteInfo& white = atlas.info(atlas.Find("white"));
    for (auto [fx, fy] : {std::pair{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}})
        EXPECT_LT(Texel(atlas, white, fx, fy), 128);
}

// The stored value is the true distance: along the circle's radius it climbs by 255/sdfRange
// per pixel and crosses 128 on the rim.
TEST(SpriteAtlasTest, CircleHoldsItsDistanceToTheRim) {
    const SpriteAtlas& atlas = SpriteAtlas::Get();
    const SpriteInfo& info = atlas.info(atlas.Find("shape_circle"));
    const engine::Image& image = atlas.image();
    int x0 = static_cast<int>(info.u0 * image.width + 0.5f);
    int y0 = static_cast<int>(info.v0 * image.height + 0.5f);
    int half = info.cellSize / 2;
    float rim = 0.80f * half;  // the circle's radius in cell pixels
    // The row just below the centre line. Its half pixel of height hardly matters near the rim:
    // 25.5 pixels out it lengthens the true distance by about 0.005 pixel.
    const uint8_t* row = image.pixels.data() + static_cast<size_t>(y0 + half) * image.width;
    for (int x = half; x < info.cellSize; ++x) {
        float distance = static_cast<float>(x - half) + 0.5f - rim;
        // With an sdfRange of 16, one pixel beyond the rim gives 128 + 15.9, about 144, and the
        // clamp takes over some 8 pixels from the rim.
        float expected = std::clamp(128.0f + distance * 255.0f / info.sdfRange, 0.0f, 255.0f);
        EXPECT_NEAR(row[x0 + x], expected, 1.5f) << "pixel " << x;
    }
}

// Nine-slicing stretches the middle strips, so they must not change along their length.
TEST(SpriteAtlasTest, SlicedSpritesAreUniformBetweenTheirBorders) {
    const SpriteAtlas& atlas = SpriteAtlas::Get();
    for (const char* name : {"panel", "button"}) {
        SCOPED_TRACE(name);
        const SpriteInfo& info = atlas.info(atlas.Find(name));
        ASSERT_GT(info.border, 0.0f);
        // Above 0.5 the middle strip would be empty, and the inner loop below would pass without
        // comparing a texel.
        ASSERT_LT(info.border, 0.5f);
        for (float across = 0.0f; across < 1.0f; across += 1.0f / info.cellSize) {
            int top = Texel(atlas, info, info.border, across);
            int left = Texel(atlas, info, across, info.border);
            for (float along = info.border; along <= 1.0f - info.border; along += 0.01f) {
                ASSERT_EQ(Texel(atlas, info, along, across), top) << along << "," << across;
                ASSERT_EQ(Texel(atlas, info, across, along), left) << across << "," << along;
            }
        }
    }
}

}  // namespace
