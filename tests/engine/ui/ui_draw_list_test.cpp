/*
 * Checks the list of quads built from a scene's canvases: which elements appear, in what order,
 * and with which corners, texture coordinates, colours and distance-field range. A test assembles
 * canvases, images and groups, then calls the fixture's Build, which walks the runtime's scene for
 * a given display size and returns a new list. The list reflects the scene at that call, so
 * changes to a component show up only after building again. Expected pixels mostly assume 540 ×
 * 960, where a canvas unit is half a pixel.
 */
#include "engine/ui/ui_draw_list.h"

#include <gtest/gtest.h>

#include "engine/platform/system/log.h"
#include "engine/render/sprite_atlas.h"
#include "engine/time/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "ui_test_scene.h"

namespace {

using engine::CanvasGroup;
using engine::GameObject;
using engine::UiDrawList;
using engine::UiImage;
using engine::UiQuad;
using ui_test::MakeCanvas;
using ui_test::MakeElement;

// With the default sprite of -1 the image has no sprite and draws as a plain colour, which is
// enough for tests that look at order or alpha.
UiImage* AddImage(GameObject* go, glm::vec4 color = glm::vec4(1.0f), int sprite = -1) {
    auto* image = go->AddComponent<UiImage>();
    image->color = color;
    image->sprite = sprite;
    return image;
}

CanvasGroup* AddGroup(GameObject* go, float alpha) {
    auto* group = go->AddComponent<CanvasGroup>();
    group->alpha = alpha;
    return group;
}

class UiDrawListTest : public ::testing::Test {
  protected:
    // Returns the list by value, so a test can hold one result and compare it with a later build
    // at another size.
    UiDrawList Build(int w = 540, int h = 960) {
        UiDrawList out;
        engine::BuildUiDrawList(runtime.scene(), w, h, out);
        return out;
    }
    engine::Runtime runtime;
};

TEST_F(UiDrawListTest, CanvasesDrawInSortingOrderParentsBeforeChildren) {
    // Colours name the quads: red channel = order of creation.
    GameObject* front = MakeCanvas("front", 10);
    GameObject* back = MakeCanvas("back", -5);
    GameObject* middle = MakeCanvas("middle", 0);
    AddImage(MakeElement("f", front), {1, 0, 0, 1});
    GameObject* panel = MakeElement("panel", back);
    AddImage(panel, {2, 0, 0, 1});
    AddImage(MakeElement("first child", panel), {3, 0, 0, 1});
    // The grandchild is created before the second child but hangs under the first, so the expected
    // 3, 4, 5 shows that a subtree is finished before the next sibling starts.
    AddImage(MakeElement("grandchild", panel->transform()->GetChild(0)->gameObject()),
             {4, 0, 0, 1});
    AddImage(MakeElement("second child", panel), {5, 0, 0, 1});
    AddImage(MakeElement("m", middle), {6, 0, 0, 1});
    GameObject* hidden = MakeElement("hidden", middle);
    AddImage(hidden, {7, 0, 0, 1});
    AddImage(MakeElement("under hidden", hidden), {8, 0, 0, 1});
    // Switching off the parent must remove the quads of its children as well, so neither 7 nor 8
    // may appear.
    hidden->SetActive(false);
    AddImage(MakeElement("disabled image", middle), {9, 0, 0, 1})->SetEnabled(false);
    GameObject* off_canvas = MakeCanvas("switched off", 100);
    AddImage(MakeElement("o", off_canvas), {10, 0, 0, 1});
    off_canvas->GetComponent<engine::Canvas>()->SetEnabled(false);

    std::vector<float> order;
    for (const UiQuad& q : Build()) order.push_back(q.color.r);
    // Canvases come in the order -5, 0, 10, whatever their order of creation: 2 to 5 from the
    // back, 6 from the middle, 1 from the front. The disabled canvas would come last with its 10
    // if it were drawn.
    EXPECT_EQ(order, (std::vector<float>{2, 3, 4, 5, 6, 1}));
}

TEST_F(UiDrawListTest, QuadsCoverTheRectangleInPixelsWithTheSpriteUpright) {
    GameObject* canvas = MakeCanvas("canvas");
    const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Get();
    int star = atlas.Find("shape_star");
    AddImage(MakeElement("star", canvas, {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100}}),
             glm::vec4(1.0f), star);
    UiDrawList list = Build();
    ASSERT_EQ(list.size(), 1u);
    const UiQuad& q = list[0];
    // Corners run anticlockwise from the bottom-left. The offset of 100 units is 50 pixels, and
    // 200 × 100 units are 100 × 50 pixels, hence 50..150 by 50..100.
    EXPECT_EQ(q.corners[0], glm::vec2(50, 50));
    EXPECT_EQ(q.corners[1], glm::vec2(150, 50));
    EXPECT_EQ(q.corners[2], glm::vec2(150, 100));
    EXPECT_EQ(q.corners[3], glm::vec2(50, 100));
    EXPECT_EQ(q.texture, engine::UiTexture::Sprites);
    const engine::SpriteInfo& info = atlas.info(star);
    EXPECT_EQ(q.uvMin, glm::vec2(info.u0, info.v0));
    EXPECT_EQ(q.uvMax, glm::vec2(info.u1, info.v1));
    // The shorter side, 50 pixels, shows the sprite's cell: its range scales alike.
    EXPECT_NEAR(q.sdfPixelRange, info.sdfRange * 50.0f / info.cellSize, 1e-4f);
    // Twice the display size doubles the canvas scale, so the shorter side becomes 100 pixels and
    // the range doubles with it.
    EXPECT_NEAR(Build(1080, 1920)[0].sdfPixelRange, 2 * q.sdfPixelRange, 1e-4f);
}

TEST_F(UiDrawListTest, AnUnknownSpriteNameLogsAndDrawsAPlainColour) {
    GameObject* canvas = MakeCanvas("canvas");
    UiImage* image = AddImage(MakeElement("badge", canvas), {0, 1, 0, 1});
    // The capture has to exist before SetSprite runs, because the message is logged there and not
    // while the list is built.
    engine::ScopedLogCapture log;
    image->SetSprite("shape_octagon");
    EXPECT_TRUE(log.Contains("shape_octagon"));
    UiDrawList list = Build();
    ASSERT_EQ(list.size(), 1u);
    // The quad stays in the list with its own colour, so a mistyped name leaves a visible block
    // instead of a gap.
    EXPECT_EQ(list[0].texture, engine::UiTexture::None);
    EXPECT_EQ(list[0].color, glm::vec4(0, 1, 0, 1));
}

TEST_F(UiDrawListTest, PreserveAspectFitsASquareByThePivot) {
    GameObject* canvas = MakeCanvas("canvas");
    struct Case {
        glm::vec2 pivot;
        float x0;  // left edge of the 50-pixel square inside the 100 × 50 pixel rectangle
    };
    // The square has 50 pixels of spare width, shared out by the pivot: x0 = 50 + pivot.x × 50,
    // which gives 75, 50 and 100.
    const Case cases[] = {{{0.5f, 0.5f}, 75}, {{0, 0.5f}, 50}, {{1, 0.5f}, 100}};
    for (const Case& k : cases) {
        // Clearing removes the previous case's image, so that one quad is expected each time. It
        // also ends the old canvas, so the pointer has to be replaced before use.
        runtime.scene().Clear();
        canvas = MakeCanvas("canvas");
        auto* image = AddImage(
            MakeElement("coin", canvas,
                        {{0, 0}, {0, 0}, k.pivot, {200, 100}, {100 + k.pivot.x * 200, 100 + 50}}),
            glm::vec4(1.0f), engine::SpriteAtlas::Get().Find("coin"));
        image->preserveAspect = true;
        UiDrawList list = Build();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_NEAR(list[0].corners[0].x, k.x0, 1e-3f);
        EXPECT_NEAR(list[0].corners[2].x - list[0].corners[0].x, 50, 1e-3f);
        EXPECT_NEAR(list[0].corners[2].y - list[0].corners[0].y, 50, 1e-3f);
    }
}

TEST_F(UiDrawListTest, SlicedPanelsKeepTheirCornersAndStretchTheMiddle) {
    GameObject* canvas = MakeCanvas("canvas");
    const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Get();
    int panel_id = atlas.Find("panel");
    const engine::SpriteInfo& info = atlas.info(panel_id);
    auto* panel = AddImage(MakeElement("panel", canvas, {{0, 0}, {0, 0}, {0, 0}, {800, 400}}),
                           glm::vec4(1.0f), panel_id);
    panel->type = engine::ImageType::Sliced;
    panel->sliceScale = 2.0f;
    // The border is a fraction of the sprite's cell. Times the cell size it is a length in the
    // atlas, which sliceScale turns into canvas units and the canvas scale of 0.5 into pixels.
    const float corner = info.border * info.cellSize * 2.0f * 0.5f;  // pixels at 540 × 960

    UiDrawList list = Build();
    // Three columns by three rows, listed from the bottom-left slice (0) to the top-right one (8).
    ASSERT_EQ(list.size(), 9u);
    // Bottom-left slice: a corner-sized square that samples the cell's bottom-left corner.
    EXPECT_EQ(list[0].corners[0], glm::vec2(0, 0));
    EXPECT_NEAR(list[0].corners[2].x, corner, 1e-3f);
    EXPECT_NEAR(list[0].corners[2].y, corner, 1e-3f);
    EXPECT_NEAR(list[0].uvMin.x, info.u0, 1e-6f);
    // v runs downwards in the atlas: v1 is the cell's lower edge and v0 its upper one, so the
    // bottom slice ends at v1 and the top slice starts at v0.
    EXPECT_NEAR(list[0].uvMax.y, info.v1, 1e-6f);
    // Top-right slice ends at the rectangle's corner and samples the cell's top-right.
    EXPECT_EQ(list[8].corners[2], glm::vec2(400, 200));
    EXPECT_NEAR(list[8].uvMax.x, info.u1, 1e-6f);
    EXPECT_NEAR(list[8].uvMin.y, info.v0, 1e-6f);
    // Together the slices tile the rectangle exactly.
    float area = 0;
    for (const UiQuad& q : list) {
        area += (q.corners[2].x - q.corners[0].x) * (q.corners[2].y - q.corners[0].y);
        // The range follows the slice scale and canvas scale, not the size of the panel, so edges
        // stay equally sharp on stretched slices.
        EXPECT_NEAR(q.sdfPixelRange, info.sdfRange * 2.0f * 0.5f, 1e-4f);
    }
    EXPECT_NEAR(area, 400 * 200, 1e-2f);

    // Smaller than two corners: the corners shrink together and nothing overlaps.
    canvas->transform()
        ->GetChild(0)
        ->gameObject()
        ->GetComponent<engine::RectTransform>()
        ->sizeDelta = {corner, 4 * corner};
    list = Build();
    // In pixels the panel is now corner / 2 wide and 2 × corner high. The width forces the corners
    // down to a quarter of their size, and they shrink in height too, which leaves a middle row:
    // two columns by three rows. Had the height kept full corners, they would have filled it and
    // left four quads.
    EXPECT_EQ(list.size(), 6u) << "no middle column left";
    area = 0;
    for (const UiQuad& q : list)
        area += (q.corners[2].x - q.corners[0].x) * (q.corners[2].y - q.corners[0].y);
    EXPECT_NEAR(area, corner * 0.5f * 2 * corner, 1e-2f);
}

TEST_F(UiDrawListTest, CanvasGroupsMultiplyTheirAlphaDownTheTree) {
    // The screen's group sits above its canvas, as on a screen template.
    GameObject* screen = engine::CreateGameObject("screen");
    // This object has no canvas of its own and no rectangle, yet its group must still reach the
    // elements below.
    CanvasGroup* screen_group = AddGroup(screen, 0.5f);
    GameObject* canvas = MakeCanvas("canvas", 0, screen->transform());
    GameObject* panel = MakeElement("panel", canvas);
    CanvasGroup* panel_group = AddGroup(panel, 0.5f);
    AddImage(panel, {1, 1, 1, 0.8f});
    AddImage(MakeElement("child", panel), {1, 1, 1, 1});
    GameObject* beside = MakeElement("beside", canvas);
    AddImage(beside, {1, 1, 1, 1});

    struct Case {
        const char* name;
        float screenAlpha, panelAlpha;
        bool panelGroupEnabled;
        std::vector<float> alphas;  // panel, child, beside
    };
    // Alphas multiply from the root down: in the first case the panel's image has 0.8 × 0.5 × 0.5
    // = 0.2 and its child 0.25, while the element beside it sees just the screen's 0.5. A disabled
    // group counts as 1. Values are clamped to 0..1 before use, so 2 and -1 act as 1 and 0.
    const Case cases[] = {
        {"halves", 0.5f, 0.5f, true, {0.2f, 0.25f, 0.5f}},
        {"opaque", 1.0f, 1.0f, true, {0.8f, 1.0f, 1.0f}},
        {"panel hidden", 1.0f, 0.0f, true, {1.0f}},
        {"panel group disabled", 0.5f, 0.0f, false, {0.4f, 0.5f, 0.5f}},
        {"screen hidden", 0.0f, 1.0f, true, {}},
        {"out of range clamps", 2.0f, -1.0f, true, {1.0f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        screen_group->alpha = k.screenAlpha;
        panel_group->alpha = k.panelAlpha;
        panel_group->SetEnabled(k.panelGroupEnabled);
        std::vector<float> alphas;
        for (const UiQuad& q : Build()) alphas.push_back(q.color.a);
        // Quads with an alpha of zero are left out of the list, so the count differs between
        // cases. The assertion stops before the loop below could index past the shorter vector.
        ASSERT_EQ(alphas.size(), k.alphas.size());
        for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], k.alphas[i], 1e-6f);
    }
}

}  // namespace
