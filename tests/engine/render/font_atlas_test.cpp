/*
 * Checks the font atlas, a one-byte-per-pixel image of distances to the glyph outlines together
 * with the glyphs' boxes, against the shipped font file and stb_truetype. Boxes are in em units
 * with y pointing up from the baseline, texture coordinates are fractions of the image, and
 * Layout() scales the boxes into quads for the size asked for. The atlas comes from baked data
 * unless paths are given or an assets folder holds a different font. The later tests compare the
 * two routes and check that unusable files are logged and passed over.
 */
#include "engine/render/font_atlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/platform/system/log.h"
#include "engine/render/shipped_font.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace {

using engine::FontAtlas;
using engine::FontGlyph;
using engine::GlyphQuad;

// Takes the nearest texel. The clamp is needed at the far edge: in an image 512 wide, u = 1 gives
// column 512, which is cut to 511.
int AtlasTexel(const FontAtlas& font, float u, float v) {
    const engine::Image& image = font.image();
    int x = std::clamp(static_cast<int>(u * image.width), 0, image.width - 1);
    int y = std::clamp(static_cast<int>(v * image.height), 0, image.height - 1);
    return image.pixels[static_cast<size_t>(y) * image.width + x];
}

const std::string kShippedFontFile = std::string(DICETOWER_ASSETS_DIR) + "/fonts/DejaVuSans-Bold.ttf";

std::vector<unsigned char> ReadBytes(const std::string& path) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty vector
    // and no error.
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The atlas the build baked from the shipped font.
class FontAtlasTest : public ::testing::Test {
  protected:
    // A failed assertion here keeps the test body from running, which matters because the bodies
    // use the results of Find() without a check for null in many places.
    void SetUp() override { ASSERT_TRUE(font.loaded()); }
    const FontAtlas& font = FontAtlas::Get();
};

TEST_F(FontAtlasTest, HasEveryPrintableCharacterAndTheGameSymbols) {
    // Runs from 32, the space, to 126, the tilde; 127 is a control character. The space is the one
    // glyph here with an advance but nothing to draw.
    for (uint32_t cp = 32; cp < 127; ++cp) {
        const FontGlyph* g = font.Find(cp);
        ASSERT_NE(g, nullptr) << "code point " << cp;
        EXPECT_GT(g->advance, 0.0f) << "code point " << cp;
        EXPECT_EQ(g->visible, cp != ' ') << "code point " << cp;
        if (g->visible) {
            EXPECT_LT(g->x0, g->x1);
            EXPECT_LT(g->y0, g->y1);
            EXPECT_LT(g->u0, g->u1);
            EXPECT_LT(g->v0, g->v1);
        }
    }
    // What the string tables and the win card's loss write beyond ASCII.
    for (uint32_t cp : {0x00E9u /* é */, 0x00DCu /* Ü */, 0x00A1u /* ¡ */, 0x2212u /* − */}) {
        ASSERT_NE(font.Find(cp), nullptr) << "code point " << cp;
        EXPECT_TRUE(font.Find(cp)->visible) << "code point " << cp;
    }
    // This ideograph is not in the atlas. Find() reports that with null, while FindOrFallback()
    // gives the question mark.
    EXPECT_EQ(font.Find(0x4E00), nullptr);
    EXPECT_EQ(font.FindOrFallback(0x4E00), font.Find('?'));
}

TEST_F(FontAtlasTest, MetricsAreThoseOfTheFace) {
    // DejaVu Sans: ascent 0.928 em, descent 0.236 em, no line gap.
    EXPECT_NEAR(font.Ascent(100), 92.8f, 0.2f);
    EXPECT_NEAR(font.Descent(100), -23.6f, 0.2f);
    // The descent is negative, so subtracting it adds: 92.8 + 23.6 makes about 116.4 at size 100.
    EXPECT_NEAR(font.LineHeight(100), font.Ascent(100) - font.Descent(100), 0.2f);
    EXPECT_GT(font.Find('W')->advance, font.Find('l')->advance);
    EXPECT_EQ(font.Find('0')->advance, font.Find('8')->advance) << "digits share one width";
    // Glyph boxes sit on the baseline: 'x' has no descender, 'g' has one.
    float pad = font.sdfRange() / 2 / font.bakeSize();
    EXPECT_NEAR(font.Find('x')->y0 + pad, 0.0f, 0.03f);
    EXPECT_LT(font.Find('g')->y0 + pad, -0.15f);
    // The width of the distance ramp on screen grows in step with the size drawn, starting from
    // the baked range at the bake size.
    EXPECT_NEAR(font.SdfPixelRange(font.bakeSize()), font.sdfRange(), 1e-5f);
    EXPECT_NEAR(font.SdfPixelRange(2 * font.bakeSize()), 2 * font.sdfRange(), 1e-5f);
}

TEST_F(FontAtlasTest, LayoutAdvancesKernsAndBreaksLines) {
    std::vector<GlyphQuad> quads;
    const float size = 50;
    float w = font.Layout("AV", size, quads);
    ASSERT_EQ(quads.size(), 2u);
    float plain = (font.Find('A')->advance + font.Find('V')->advance) * size;
    EXPECT_LT(font.Kerning(*font.Find('A'), *font.Find('V'), size), 0.0f);
    // Kerning() returns a value already scaled to the size, so it is added to the scaled advances
    // as it is. For A and V it is negative and pulls the pair together.
    EXPECT_NEAR(w, plain + font.Kerning(*font.Find('A'), *font.Find('V'), size), 1e-3f);

    quads.clear();
    w = font.Layout("a b\nlonger", size, quads);
    // Two letters come from "a b" and six from "longer", so quads[2] below is the "l" that starts
    // the second line.
    EXPECT_EQ(quads.size(), 8u) << "spaces and line breaks draw nothing";
    std::vector<GlyphQuad> longer;
    // The second line is the wider one and sets the width returned for the whole text.
    EXPECT_NEAR(w, font.Layout("longer", size, longer), 1e-3f);
    // The second line's first glyph sits one line lower than the first line's.
    EXPECT_NEAR(quads[0].min.y - font.Find('a')->y0 * size, 0.0f, 1e-3f);
    // With y pointing up, a lower line means a smaller y, hence the minus sign. The next check
    // shows that x starts again from zero.
    EXPECT_NEAR(quads[2].min.y - font.Find('l')->y0 * size, -font.LineHeight(size), 1e-3f);
    EXPECT_NEAR(quads[2].min.x, font.Find('l')->x0 * size, 1e-3f);

    // Twice the size, twice the width; broken UTF-8 draws the fallback, never stops.
    std::vector<GlyphQuad> big;
    EXPECT_NEAR(font.Layout("AV", 2 * size, big), 2 * font.Layout("AV", size, quads), 1e-3f);
    big.clear();
    // C3 opens a two-byte sequence, but the bracket after it cannot continue one. The stray byte
    // becomes a question mark and the bracket is kept as a character of its own. The last three
    // bytes are one valid character, which makes five in all.
    font.Layout("x\xC3(3\xE2\x9C\x93", size, big);
    EXPECT_EQ(big.size(), 5u) << "x, ?, (, 3 and the check mark";
}

TEST_F(FontAtlasTest, GlyphDistancesMatchTheFontRasteriser) {
    EXPECT_EQ(font.fontPath(), "") << "the baked atlas, not a font read at start";
    std::vector<unsigned char> data = ReadBytes(kShippedFontFile);
    stbtt_fontinfo info;
    ASSERT_TRUE(stbtt_InitFont(&info, data.data(), 0));
    // The reference must be drawn at the scale of the bake, or its bitmaps would differ in size
    // from the atlas boxes.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, font.bakeSize());
    const engine::Image& image = font.image();
    for (uint32_t cp : {'A', 'g', '@', 'O', '8'}) {
        SCOPED_TRACE(static_cast<char>(cp));
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // The padding is half the distance range and the outline sits at 128. The negative
        // distance scale makes values fall towards the inside of the glyph and rise to 255 outside
        // it, as they do in the atlas.
        unsigned char* ref =
            stbtt_GetCodepointSDF(&info, scale, static_cast<int>(cp), font.sdfRange() / 2, 128,
                                  -255.0f / font.sdfRange(), &w, &h, &xoff, &yoff);
        ASSERT_NE(ref, nullptr);
        const FontGlyph* g = font.Find(cp);
        // Turns texture coordinates back into whole texels. Adding 0.5 before the cast rounds,
        // since a product such as 36.9999 would otherwise be cut to 36.
        int x0 = static_cast<int>(g->u0 * image.width + 0.5f);
        int y0 = static_cast<int>(g->v0 * image.height + 0.5f);
        ASSERT_EQ(static_cast<int>((g->u1 - g->u0) * image.width + 0.5f), w);
        ASSERT_EQ(static_cast<int>((g->v1 - g->v0) * image.height + 0.5f), h);
        int worst = 0, inside = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int ours = image.pixels[static_cast<size_t>(y0 + y) * image.width + x0 + x];
                // Keeps the largest difference over the whole glyph, so a single bad texel is
                // enough to fail.
                worst = std::max(worst, std::abs(ours - ref[y * w + x]));
                inside += ours < 128;
            }
        stbtt_FreeSDF(ref, nullptr);
        // Differences of up to 3 levels out of 255 are accepted. The count of inside texels must
        // pass a tenth of the box, so that two blank bitmaps cannot pass as a match.
        EXPECT_LE(worst, 3);
        EXPECT_GT(inside, w * h / 10);
        // The padding keeps the glyph's corners clear of the outline.
        EXPECT_EQ(AtlasTexel(font, g->u0, g->v0), 255);
    }
}

// Accented letters are baked as their components' outlines, each moved; put back together they
// must be the outlines the font file gives, vertex for vertex.
TEST(ShippedFontTest, ComposedShapesAreTheFontFilesOutlines) {
    std::vector<uint32_t> charset;
    // Asks for the code points in the baked order, so that shape s on one side can be compared
    // with shape s on the other.
    for (size_t i = 0; i < engine::kShippedFont.glyphCount; ++i)
        charset.push_back(engine::kShippedFont.glyphs[i].codepoint);
    std::optional<engine::FontShapes> read = engine::ReadFontShapes(ReadBytes(kShippedFontFile), charset);
    ASSERT_TRUE(read);
    const engine::FontShapes baked = engine::ShippedFontShapes();
    EXPECT_GT(engine::kShippedFont.partCount, 0u) << "the accented letters are stored as parts";
    // The loops below use one index for both sides, so the counts have to agree first.
    ASSERT_EQ(baked.shapes.size(), read->shapes.size());
    ASSERT_EQ(baked.vertices.size(), read->vertices.size());
    for (size_t s = 0; s < baked.shapes.size(); ++s) {
        const engine::FontShape &a = baked.shapes[s], &b = read->shapes[s];
        SCOPED_TRACE("U+" + std::to_string(read->glyphs[b.glyph].codepoint));
        // firstVertex is compared as well, which is what lets k index both vertex lists.
        ASSERT_EQ(std::tie(a.x, a.y, a.w, a.h, a.ix0, a.iy0, a.firstVertex, a.vertexCount, a.glyph),
                  std::tie(b.x, b.y, b.w, b.h, b.ix0, b.iy0, b.firstVertex, b.vertexCount, b.glyph));
        for (uint32_t k = a.firstVertex; k < a.firstVertex + a.vertexCount; ++k) {
            const engine::FontVertex &u = baked.vertices[k], &v = read->vertices[k];
            ASSERT_EQ(std::tie(u.type, u.x, u.y), std::tie(v.type, v.x, v.y)) << "vertex " << k;
            // In stb_truetype types 1 and 2 are moves and straight lines, which have no control
            // point; cx and cy mean something for curves only, from type 3 on.
            if (v.type >= 3) ASSERT_EQ(std::tie(u.cx, u.cy), std::tie(v.cx, v.cy)) << "vertex " << k;
        }
    }
}

TEST(FontAtlasMissingTest, NoUsableFontGivesAnEmptyAtlasThatDrawsNothing) {
    auto dir = std::filesystem::path(testing::TempDir()) / "font_atlas_test";
    std::filesystem::create_directories(dir);
    std::string garbage = (dir / "garbage.ttf").string();
    std::string truncated = (dir / "truncated.ttf").string();
    {
        // This temporary stream closes at the end of the statement and out closes with the block,
        // so both files are complete on disk before the loop opens them.
        std::ofstream(garbage) << "this is no font";
        // A TrueType header promising tables the file does not hold.
        std::ofstream out(truncated, std::ios::binary);
        const unsigned char header[] = {0, 1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    // Three ways to end up without a font: a file that does not exist, two unusable files in a
    // row, and no paths at all.
    for (const std::vector<std::string>& paths :
         {std::vector<std::string>{(dir / "absent.ttf").string()},
          std::vector<std::string>{garbage, truncated}, std::vector<std::string>{}}) {
        engine::ScopedLogCapture log;
        FontAtlas font(paths);
        EXPECT_TRUE(log.Contains("no usable font"));
        for (const std::string& path : paths) EXPECT_TRUE(log.Contains(path)) << path;
        EXPECT_FALSE(font.loaded());
        // Even without a font there is an image of one pixel. The fallback glyph is missing too,
        // so FindOrFallback() can return null and its callers have to allow for that.
        EXPECT_EQ(font.image().pixels.size(), 1u);
        EXPECT_EQ(font.FindOrFallback('A'), nullptr);
        std::vector<GlyphQuad> quads;
        EXPECT_EQ(font.Layout("Level 3", 40, quads), 0.0f);
        EXPECT_TRUE(quads.empty());
    }
}

TEST(FontAtlasMissingTest, LaterPathsAreTriedWhenEarlierOnesFail) {
    FontAtlas font({"/nonexistent/DejaVuSans-Bold.ttf", kShippedFontFile});
    EXPECT_TRUE(font.loaded());
    // Names the path that worked and not the first one tried.
    EXPECT_EQ(font.fontPath(), kShippedFontFile);
}

// Which atlas an assets folder gets: the baked one for the shipped font (or none), the file for
// a designer's own font, and the baked one again when that font cannot be drawn.
TEST(FontAtlasAssetsTest, OnlyADesignerFontOtherThanTheShippedOneIsRead) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "font_assets_test";
    // An earlier run may have left a font here, and the first case needs a folder without one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "fonts");
    const std::string file = (dir / "fonts" / "DejaVuSans-Bold.ttf").string();
    const std::vector<unsigned char> shipped = ReadBytes(kShippedFontFile);
    // Truncating matters for the last case, where a shorter file replaces a longer one and must
    // not keep its tail. The stream is a temporary, so the file is closed when the lambda returns.
    auto write = [&](const std::vector<unsigned char>& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    {
        FontAtlas none = FontAtlas::ForAssetsDir(dir.string());
        EXPECT_TRUE(none.loaded());
        EXPECT_EQ(none.fontPath(), "");
    }
    write(shipped);
    FontAtlas baked = FontAtlas::ForAssetsDir(dir.string());
    // The file is there this time, but its bytes are those of the shipped font, so the path stays
    // empty and the baked atlas is used.
    EXPECT_EQ(baked.fontPath(), "");
    EXPECT_EQ(baked.image().pixels, FontAtlas::Get().image().pixels);

    // The same font with a table appended is another file: it is read, and draws the same.
    std::vector<unsigned char> other = shipped;
    // Four zero bytes at the end make the content differ without touching a table the font already
    // has, so the drawing cannot change.
    other.insert(other.end(), 4, 0);
    write(other);
    FontAtlas designer = FontAtlas::ForAssetsDir(dir.string());
    EXPECT_EQ(designer.fontPath(), file);
    EXPECT_EQ(designer.image().pixels, baked.image().pixels);
    // The baked glyphs keep only code point and advance, and make the rest from their shapes:
    // every glyph comes out as the file's reading gives it.
    for (size_t i = 0; i < engine::kShippedFont.glyphCount; ++i) {
        const uint32_t cp = engine::kShippedFont.glyphs[i].codepoint;
        ASSERT_NE(designer.Find(cp), nullptr) << cp;
        ASSERT_NE(baked.Find(cp), nullptr) << cp;
        EXPECT_TRUE(*designer.Find(cp) == *baked.Find(cp)) << "U+" << std::hex << cp;
    }

    // The first 100 bytes are too few to draw from. The failure is logged with the file's path,
    // and the result is a loaded atlas with an empty path, the baked one.
    write(std::vector<unsigned char>(shipped.begin(), shipped.begin() + 100));
    engine::ScopedLogCapture log;
    FontAtlas fallback = FontAtlas::ForAssetsDir(dir.string());
    EXPECT_EQ(fallback.fontPath(), "");
    EXPECT_TRUE(fallback.loaded());
    EXPECT_TRUE(log.Contains(file));
}

}  // namespace
