/*
 * Follows a label's text through the stages that draw it: splitting it into text and sprite runs,
 * laying the runs out as placed items, and turning those into a UI draw list. Expected positions
 * are computed from the font's own metrics and not written as fixed numbers, so they hold for
 * whatever sizes the atlas reports. Layout coordinates have y pointing up from the bottom of the
 * box. The layout and label tests are skipped when the font cannot be loaded.
 */
#include "engine/ui/label.h"

#include <gtest/gtest.h>

#include "engine/render/font_atlas.h"
#include "engine/render/sprite_atlas.h"
#include "engine/time/runtime.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"
#include "ui_test_scene.h"

namespace {

using engine::FontAtlas;
using engine::LayoutText;
using engine::ParseRichText;
using engine::TextAlignH;
using engine::TextAlignV;
using engine::TextLayout;
using engine::TextLayoutSettings;
using engine::TextRun;

TEST(RichTextTest, SpriteTagsSplitTheTextAndAnythingElseStaysText) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A run holds either text with sprite -1, or empty text with a sprite index. A tag that does
    // not parse is kept letter by letter, and the search goes on behind it: in
    // "<sprite=<sprite=4>" the first opening stays text and the second becomes a sprite.
    const Case cases[] = {
        {"30 <sprite=13>", {{"30 ", -1}, {"", 13}}},
        {"<sprite=0><sprite=2>x", {{"", 0}, {"", 2}, {"x", -1}}},
        {"a<sprite=1>b", {{"a", -1}, {"", 1}, {"b", -1}}},
        {"plain", {{"plain", -1}}},
        {"", {}},
        {"<sprite=>", {{"<sprite=>", -1}}},
        {"<sprite=x1>", {{"<sprite=x1>", -1}}},
        {"<sprite=3", {{"<sprite=3", -1}}},
        {"<sprite =3>", {{"<sprite =3>", -1}}},
        {"<sprite=1 >", {{"<sprite=1 >", -1}}},
        {"<sprite=<sprite=4>", {{"<sprite=", -1}, {"", 4}}},
        {"<sprite=99999999>", {{"<sprite=99999999>", -1}}},
        {"2 < 3 > 1", {{"2 < 3 > 1", -1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        std::vector<TextRun> runs = ParseRichText(k.text);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same
        // count.
        ASSERT_EQ(runs.size(), k.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, k.runs[i].text);
            EXPECT_EQ(runs[i].sprite, k.runs[i].sprite);
        }
    }
}

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping here keeps the test bodies from running, and those look up glyphs and use the
        // result without checking it.
        if (!font.loaded()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    }
    TextLayout Lay(const std::string& text, TextLayoutSettings s) {
        TextLayout out;
        std::vector<TextRun> runs = ParseRichText(text);
        LayoutText(runs, sprites, font, s, out);
        return out;
    }
    // Glyph metrics are stored for size 1, so each is multiplied by the font size.
    float Advance(char c, float size) { return font.Find(c)->advance * size; }

    const FontAtlas& font = FontAtlas::Get();
    // The number in a sprite tag is an index into this list, whose entries are atlas indices. The
    // -1 stands for a sprite the atlas does not have.
    std::vector<int> sprites = {engine::SpriteAtlas::Get().Find("coin"), -1};
};

TEST_F(TextLayoutTest, InlineSpriteIsOneLineHighAndAdvancesThePen) {
    const float size = 40;
    TextLayoutSettings s{size, {1000, 100}, TextAlignH::Left, TextAlignV::Top, false};
    TextLayout t = Lay("A<sprite=0>B", s);
    ASSERT_EQ(t.items.size(), 3u);
    const float line = font.LineHeight(size);
    // With top alignment the first baseline lies one ascent below the upper edge of the box, which
    // is at y 100.
    const float baseline = 100 - font.Ascent(size);
    const auto& icon = t.items[1];
    EXPECT_EQ(icon.sprite, sprites[0]);
    EXPECT_NEAR(icon.min.x, Advance('A', size), 1e-3f);
    EXPECT_NEAR(icon.max.x - icon.min.x, line, 1e-3f);
    EXPECT_NEAR(icon.max.y - icon.min.y, line, 1e-3f);
    // Descent is negative, so the icon's lower edge lies below the baseline, level with the bottom
    // of the line.
    EXPECT_NEAR(icon.min.y, baseline + font.Descent(size), 1e-3f);
    // B follows the icon, with no kerning across it.
    EXPECT_NEAR(t.items[2].min.x - font.Find('B')->x0 * size, Advance('A', size) + line, 1e-3f);
    EXPECT_NEAR(t.size.x, Advance('A', size) + line + Advance('B', size), 1e-3f);

    // A sprite the set does not have (index past its end, or a name the atlas lacks) takes no
    // room at all.
    for (const char* text : {"A<sprite=7>B", "A<sprite=1>B"}) {
        TextLayout missing = Lay(text, s);
        // Index 7 is past the end of the two-entry list and index 1 holds -1. Both leave only the
        // two letters, as wide as plain "AB".
        ASSERT_EQ(missing.items.size(), 2u) << text;
        EXPECT_NEAR(missing.size.x, Lay("AB", s).size.x, 1e-3f) << text;
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInItsBox) {
    const float size = 30;
    const glm::vec2 box(600, 200);
    // The width is measured on an unwrapped, left-aligned line, and the centred and right-aligned
    // cases are worked out from it.
    const float width =
        Lay("30 <sprite=0>", {size, box, TextAlignH::Left, TextAlignV::Top, false}).size.x;
    const float block = font.Ascent(size) - font.Descent(size);
    struct Case {
        TextAlignH h;
        TextAlignV v;
        float left;      // where the line starts
        float baseline;  // where it stands
    };
    // In the middle case the top of the block is at (box height + block height) / 2, and one
    // ascent below that is the baseline. At the bottom the baseline is raised by the depth of the
    // descent, so that nothing hangs out of the box.
    const Case cases[] = {
        {TextAlignH::Left, TextAlignV::Top, 0, box.y - font.Ascent(size)},
        {TextAlignH::Center, TextAlignV::Middle, (box.x - width) / 2,
         (box.y + block) / 2 - font.Ascent(size)},
        {TextAlignH::Right, TextAlignV::Bottom, box.x - width, -font.Descent(size)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.h));
        TextLayout t = Lay("30 <sprite=0>", {size, box, k.h, k.v, true});
        // The items are '3', '0' and the icon. The space moves the pen but makes no item.
        ASSERT_EQ(t.items.size(), 3u);
        EXPECT_NEAR(t.items[0].min.x - font.Find('3')->x0 * size, k.left, 1e-3f);
        EXPECT_NEAR(t.items[2].max.x, k.left + width, 1e-3f) << "the icon ends the line";
        // The icon's lower edge is the baseline plus the descent, so subtracting the descent gives
        // the baseline back.
        EXPECT_NEAR(t.items[2].min.y - font.Descent(size), k.baseline, 1e-3f);
    }
}

TEST_F(TextLayoutTest, WordWrapBreaksAtSpacesAndInsideWordsTooLongForTheBox) {
    const float size = 20;
    const float line = font.LineHeight(size);
    const float word =
        Lay("coins", {size, {1e6f, 100}, TextAlignH::Left, TextAlignV::Top, false}).size.x;
    auto lines_of = [&](const TextLayout& t) {
        // Each glyph's line, counted from the first by how far below it stands.
        std::vector<int> lines;
        // Glyphs on one line can have slightly different lower edges. Rounding the distance to
        // whole line heights removes that difference.
        for (const auto& item : t.items)
            lines.push_back(static_cast<int>(std::lround((t.items[0].min.y - item.min.y) / line)));
        return lines;
    };
    struct Case {
        const char* text;
        float boxWidth;
        bool wrap;
        int lineCount;
    };
    // Box widths are multiples of one word's width. At 2.5 two words and the space between them
    // fit, giving two lines; at 1.2 each word stands alone, giving three. A newline at the end of
    // the text still opens an empty second line.
    const Case cases[] = {
        {"coins coins coins", word * 2.5f, true, 2},
        {"coins coins coins", word * 1.2f, true, 3},
        {"coins coins coins", word * 1.2f, false, 1},
        {"coins   coins", word * 1.5f, true, 2},  // spaces hang at the break
        {"coins\ncoins", 1e6f, true, 2},
        {"coins\n", 1e6f, true, 2},
        {"coinscoinscoins", word * 1.5f, true, 3},  // no space to break at: breaks inside
        {"c", 0.0f, true, 1},                       // a box too narrow still shows a glyph
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        TextLayout t =
            Lay(k.text, {size, {k.boxWidth, 100}, TextAlignH::Left, TextAlignV::Top, k.wrap});
        EXPECT_EQ(t.lineCount, k.lineCount);
        // The first line takes ascent minus descent, and each further one adds a full line height.
        EXPECT_NEAR(t.size.y, font.Ascent(size) - font.Descent(size) + (k.lineCount - 1) * line,
                    1e-3f);
        // The width limit is checked only where wrapping is on and a word fits. The unwrapped case
        // runs past its box, and so may the single glyph in a box of width 0.
        if (k.wrap && k.boxWidth > word) {
            EXPECT_LE(t.size.x, k.boxWidth + 1e-3f);
        }
    }
    // Every wrapped line starts at the left edge, one line below the one before.
    TextLayout t = Lay("coins coins coins",
                       {size, {word * 1.2f, 100}, TextAlignH::Left, TextAlignV::Top, true});
    std::vector<int> lines = lines_of(t);
    // Spaces make no items, so three words of five letters give 15, and items 5 and 10 begin the
    // second and third word.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], 0);
    EXPECT_EQ(lines[5], 1);
    EXPECT_EQ(lines[14], 2);
    EXPECT_NEAR(t.items[5].min.x, t.items[0].min.x, 1e-3f);
    EXPECT_NEAR(t.items[10].min.x, t.items[0].min.x, 1e-3f);
}

class LabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!FontAtlas::Get().loaded()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    }
    engine::Runtime runtime;
};

TEST_F(LabelTest, DrawsGlyphsFromTheFontAndIconsFromTheSpriteSet) {
    engine::GameObject* canvas = ui_test::MakeCanvas("canvas");
    engine::GameObject* go =
        ui_test::MakeElement("price", canvas, {{0, 0}, {0, 0}, {0, 0}, {400, 100}});
    auto* label = go->AddComponent<engine::Label>();
    label->text = "30 <sprite=1>";
    label->fontSize = 50;
    label->color = {1, 0, 0, 1};
    label->spriteColor = {1, 0.8f, 0, 1};
    // The tag's index counts in this list, so sprite 1 is "coin" whatever its place in the atlas.
    label->spriteSet = {"lock", "coin"};

    engine::UiDrawList list;
    engine::BuildUiDrawList(runtime.scene(), 540, 960, list);
    // Two digits and one icon, in reading order, which is why the checks below use entries 0 and
    // 2.
    ASSERT_EQ(list.size(), 3u);
    const FontAtlas& font = FontAtlas::Get();
    EXPECT_EQ(list[0].texture, engine::UiTexture::Font);
    EXPECT_EQ(list[0].color, glm::vec4(1, 0, 0, 1));
    // The range follows the size on screen, so the value for font size 50 is halved just like the
    // lengths.
    EXPECT_NEAR(list[0].sdfPixelRange, font.SdfPixelRange(50) * 0.5f, 1e-4f);
    EXPECT_EQ(list[2].texture, engine::UiTexture::Sprites);
    // Icons take spriteColor, not the red of the text.
    EXPECT_EQ(list[2].color, glm::vec4(1, 0.8f, 0, 1));
    const engine::SpriteInfo& coin =
        engine::SpriteAtlas::Get().info(engine::SpriteAtlas::Get().Find("coin"));
    EXPECT_EQ(list[2].uvMin, glm::vec2(coin.u0, coin.v0));
    // The icon is one line high, in pixels at half scale.
    EXPECT_NEAR(list[2].corners[2].y - list[2].corners[0].y, font.LineHeight(50) * 0.5f, 1e-3f);

    // Changing the text lays it out again.
    label->text = "7";
    engine::BuildUiDrawList(runtime.scene(), 540, 960, list);
    // The same list is passed in again, so a size of 1 also shows that it is refilled and not
    // appended to.
    EXPECT_EQ(list.size(), 1u);
    label->text.clear();
    engine::BuildUiDrawList(runtime.scene(), 540, 960, list);
    EXPECT_TRUE(list.empty());
}

}  // namespace
