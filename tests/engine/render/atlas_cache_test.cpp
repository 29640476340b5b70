/*
 * Checks the on-disk cache of atlas pixels: an entry is stored under a name with a key for its
 * inputs, and comes back only if key, size and content all match. The sprite and font atlases fill
 * the cache when first drawn and read it the next time, so the last test builds each of them
 * twice. The cache folder is shared state, which the fixture sets around each test.
 */
#include "engine/render/atlas_cache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/render/font_atlas.h"
#include "engine/render/sprite_atlas.h"
#include "game/core/core_test_env.h"

namespace {

namespace cache = engine::atlas_cache;

// Points the cache at a scratch folder for one test and back at the default afterwards.
class AtlasCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { cache::SetFolder(folder.path()); }
    void TearDown() override { cache::SetFolder({}); }
    // Follows the cache's own file naming, so that a test can look for an entry or damage it
    // directly.
    std::filesystem::path Entry(const char* name) const {
        return folder.path() / (std::string(name) + ".atlas");
    }
    testenv::TempFolder folder;
};

TEST_F(AtlasCacheTest, AnEntryReadsBackOnlyForItsInputsAndSize) {
    const std::vector<uint8_t> pixels{1, 2, 3, 4, 5, 250};
    EXPECT_FALSE(cache::Load("test", 7, pixels.size()));  // nothing yet
    cache::Store("test", 7, pixels);
    ASSERT_TRUE(cache::Load("test", 7, pixels.size()));
    EXPECT_EQ(*cache::Load("test", 7, pixels.size()), pixels);
    EXPECT_FALSE(cache::Load("test", 8, pixels.size()));      // other inputs
    EXPECT_FALSE(cache::Load("test", 7, pixels.size() + 1));  // other layout
    EXPECT_FALSE(cache::Load("other", 7, pixels.size()));
}

TEST_F(AtlasCacheTest, ADamagedOrCutEntryReadsAsNothing) {
    const std::vector<uint8_t> pixels(64, 9);
    cache::Store("test", 1, pixels);
    const auto size = std::filesystem::file_size(Entry("test"));
    {
        std::FILE* file = std::fopen(Entry("test").c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        // The pixels are all 9, so writing a 0 changes one while the file keeps its length; a look
        // at the size alone would miss it.
        std::fseek(file, -3, SEEK_END);
        std::fputc(0, file);  // one pixel changed
        std::fclose(file);
    }
    EXPECT_FALSE(cache::Load("test", 1, pixels.size()));
    // Replaces the damaged entry, so that the cut below is the sole reason for the next refusal.
    cache::Store("test", 1, pixels);
    std::filesystem::resize_file(Entry("test"), size - 10);
    EXPECT_FALSE(cache::Load("test", 1, pixels.size()));
}

// An atlas read from the cache is the one drawn: same pixels, same layout.
TEST_F(AtlasCacheTest, CachedAtlasesMatchDrawnOnes) {
    // The folder starts empty, which forces this one to be drawn and stored; the next finds the
    // entry.
    const engine::SpriteAtlas drawn;
    ASSERT_TRUE(std::filesystem::exists(Entry("sprites")));
    const engine::SpriteAtlas read;
    EXPECT_EQ(read.image().pixels, drawn.image().pixels);
    ASSERT_EQ(read.count(), drawn.count());
    EXPECT_EQ(read.info(read.count() - 1).u1, drawn.info(drawn.count() - 1).u1);

    // The baked font's atlas: its distances are drawn once, then read.
    const engine::FontAtlas drawnFont;
    ASSERT_TRUE(drawnFont.loaded());
    ASSERT_TRUE(std::filesystem::exists(Entry("glyphs")));
    const engine::FontAtlas readFont;
    EXPECT_EQ(readFont.image().pixels, drawnFont.image().pixels);
    const engine::FontGlyph* a = readFont.Find('A');
    const engine::FontGlyph* b = drawnFont.Find('A');
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->u0, b->u0);
    EXPECT_EQ(a->v1, b->v1);
}

}  // namespace
