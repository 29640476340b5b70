/*
 * Checks how anchors, pivots, sizes and offsets given in canvas units become pixel rectangles on
 * displays of different sizes. A test builds a small tree under a canvas, asks for an element's
 * rectangle with the display size passed in, and compares the edges in pixels counted from the
 * bottom-left. The two safe area tests work through the static Screen and SafeArea settings
 * instead, which must be set before the panel runs or the area is read. Rectangles are worked out
 * on request, whereas the safe area panel needs a runtime step before it acts.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/time/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/safe_area_panel.h"
#include "ui_test_scene.h"

namespace {

using engine::GameObject;
using ui_test::MakeCanvas;
using ui_test::MakeElement;
using ui_test::PixelRect;
using ui_test::RectLayout;
using ui_test::ScreenRect;

// Compares edge by edge, so a failure names the edge that moved. The tolerance of a thousandth of
// a pixel absorbs float rounding from the canvas scale.
void ExpectRect(const PixelRect& got, const PixelRect& want) {
    EXPECT_NEAR(got.x0, want.x0, 1e-3f);
    EXPECT_NEAR(got.y0, want.y0, 1e-3f);
    EXPECT_NEAR(got.x1, want.x1, 1e-3f);
    EXPECT_NEAR(got.y1, want.y1, 1e-3f);
}

class RectTransformTest : public ::testing::Test {
  protected:
    // Screen and SafeArea are set through static calls and outlive the fixture, so without this
    // reset a test that changes them would alter the display seen by later tests.
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        engine::SafeArea::Set(std::nullopt);
    }
    engine::Runtime runtime;
};

TEST_F(RectTransformTest, CanvasScalesTheReferenceResolutionToFit) {
    GameObject* canvas = MakeCanvas("canvas");
    auto* c = canvas->GetComponent<engine::Canvas>();
    struct Case {
        int w, h;
        engine::CanvasScaleMode mode;
        float scale;
    };
    // The reference is 1080 × 1920 units. Expand takes the smaller ratio: 1600 × 1920 gives 1.48
    // and 1, hence 1. MatchWidthOrHeight comes out here as the geometric mean: 1080 × 2400 gives 1
    // and 1.25, hence sqrt(1 × 1.25).
    const Case cases[] = {
        {540, 960, engine::CanvasScaleMode::Expand, 0.5f},
        {1080, 2400, engine::CanvasScaleMode::Expand, 1.0f},  // taller: gains height
        {1600, 1920, engine::CanvasScaleMode::Expand, 1.0f},  // wider: gains width
        {540, 960, engine::CanvasScaleMode::MatchWidthOrHeight, 0.5f},
        {1080, 2400, engine::CanvasScaleMode::MatchWidthOrHeight, std::sqrt(1.25f)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.w << "x" << k.h);
        c->scaleMode = k.mode;
        EXPECT_NEAR(c->ScaleFactor(k.w, k.h), k.scale, 1e-5f);
        // Whatever the scale, the canvas itself has to cover the display from corner to corner.
        ExpectRect(ScreenRect(canvas, k.w, k.h), {0, 0, float(k.w), float(k.h)});
    }
}

// The same layout on a small phone and a tall one: corner-anchored elements keep their
// distance to their corner, stretched ones follow the display's edges.
TEST_F(RectTransformTest, AnchorsPlaceRectanglesOnTwoDisplays) {
    GameObject* canvas = MakeCanvas("canvas");
    struct Case {
        const char* name;
        RectLayout layout;
        PixelRect small;  // 540 × 960, 0.5 pixels per unit
        PixelRect tall;   // 1080 × 2400, 1 pixel per unit, canvas 1080 × 2400
    };
    // A layout reads anchor min, anchor max, pivot, size delta, position. Top-left on the small
    // display: the anchor is pixel (0, 960) and the offset (20, -30) is (10, -15) pixels, so the
    // pivot lands on (10, 945) and the 100 × 50 pixel size reaches across to 110 and down to 895.
    // Where the anchors lie apart, the size delta is added to the span between them: 1080 - 40 =
    // 1040 units, or 520 pixels, from 10 to 530.
    const Case cases[] = {
        {"top-left",
         {{0, 1}, {0, 1}, {0, 1}, {200, 100}, {20, -30}},
         {10, 895, 110, 945},
         {20, 2270, 220, 2370}},
        {"bottom-right",
         {{1, 0}, {1, 0}, {1, 0}, {100, 100}, {-10, 10}},
         {485, 5, 535, 55},
         {970, 10, 1070, 110}},
        {"centre",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {0, 100}},
         {195, 480, 345, 580},
         {390, 1200, 690, 1400}},
        {"stretched, 20 in",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}},
         {10, 10, 530, 950},
         {20, 20, 1060, 2380}},
        {"top bar",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 150}, {0, 0}},
         {0, 885, 540, 960},
         {0, 2250, 1080, 2400}},
        {"left half, pivot off centre",
         {{0, 0}, {0.5f, 1}, {0.25f, 0.5f}, {0, 0}, {10, 0}},
         {5, 0, 275, 960},
         {10, 0, 550, 2400}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Elements of earlier cases stay on the canvas, as siblings do not affect each other's
        // layout. One element is measured at both sizes, so the second result must not depend on
        // the first.
        GameObject* go = MakeElement(k.name, canvas, k.layout);
        ExpectRect(ScreenRect(go, 540, 960), k.small);
        ExpectRect(ScreenRect(go, 1080, 2400), k.tall);
    }
}

TEST_F(RectTransformTest, ChildrenLayOutInTheirParentsRectangle) {
    GameObject* canvas = MakeCanvas("canvas");
    GameObject* panel = MakeElement("panel", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}});
    // At 540 × 960 the panel covers 10..530 by 10..950, and 60 units are 30 pixels measured back
    // from its top-right corner.
    GameObject* corner = MakeElement("corner", panel, {{1, 1}, {1, 1}, {1, 1}, {60, 60}});
    // An object without a rectangle passes its parent's through.
    GameObject* plain = engine::CreateGameObject("plain", panel->transform());
    GameObject* inner = MakeElement("inner", plain, {{0, 0}, {0, 0}, {0, 0}, {50, 50}});
    ExpectRect(ScreenRect(corner, 540, 960), {500, 920, 530, 950});
    ExpectRect(ScreenRect(corner, 1080, 2400), {1000, 2320, 1060, 2380});
    ExpectRect(ScreenRect(inner, 540, 960), {10, 10, 35, 35});

    // The transform's scale and rotation turn the element round its pivot.
    corner->transform()->SetLocalScale({2, 2, 1});
    // The pivot is the top-right corner, so (530, 950) stays put while the side grows from 30 to
    // 60 pixels, down to 470 and 890.
    ExpectRect(ScreenRect(corner, 540, 960), {470, 890, 530, 950});
    GameObject* spun =
        MakeElement("spun", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}});
    spun->transform()->SetLocalEulerAngles({0, 0, 90});
    glm::vec2 c[4];
    // Corners are needed here because a bounding rectangle would not show which one went where.
    // The bottom-left starts at (-50, -25) pixels from the centre, and a quarter turn
    // anticlockwise maps (x, y) to (-y, x), giving (25, -50).
    spun->GetComponent<engine::RectTransform>()->GetScreenCorners(540, 960, c);
    EXPECT_NEAR(c[0].x, 270 + 25, 1e-3f) << "bottom-left went to the bottom-right";
    EXPECT_NEAR(c[0].y, 480 - 50, 1e-3f);
}

TEST_F(RectTransformTest, ContainsScreenPointFollowsTheRectangle) {
    GameObject* canvas = MakeCanvas("canvas");
    auto* button = MakeElement("button", canvas, {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100}})
                       ->GetComponent<engine::RectTransform>();
    // 540 × 960: pixels 50..150 across, 50..100 up.
    struct Case {
        glm::vec2 point;
        bool inside;
    };
    // Points exactly on an edge or corner count as inside; one pixel further out does not.
    const Case cases[] = {{{100, 75}, true},  {{50, 50}, true},   {{150, 100}, true},
                          {{49, 75}, false},  {{151, 75}, false}, {{100, 49}, false},
                          {{100, 101}, false}};
    for (const Case& k : cases)
        EXPECT_EQ(button->ContainsScreenPoint(k.point, 540, 960), k.inside)
            << k.point.x << "," << k.point.y;
    // At scale 1 the same button covers 100..300 by 100..200, so this point lies just inside its
    // far corner.
    EXPECT_TRUE(button->ContainsScreenPoint({299, 199}, 1080, 2400));
    button->transform()->SetLocalScale({0, 0, 1});
    // The tested point is the pivot onto which the element collapsed: a rectangle without area
    // contains nothing, not even that.
    EXPECT_FALSE(button->ContainsScreenPoint({50, 50}, 540, 960)) << "scaled to nothing";

    GameObject* loose = engine::CreateGameObject("no canvas above");
    auto* rt = loose->AddComponent<engine::RectTransform>();
    EXPECT_FALSE(rt->ContainsScreenPoint({0, 0}, 540, 960));
}

TEST_F(RectTransformTest, SafeAreaPanelFitsTheSafeAreaOnItsFirstFrame) {
    engine::Screen::SetSize(1080, 2400);
    // The values are x, y, width and height, so the safe area runs from 100 up to 2300.
    engine::SafeArea::Set(engine::SafeAreaRect{0, 100, 1080, 2200});
    GameObject* canvas = MakeCanvas("canvas");
    GameObject* panel = MakeElement("safe", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}});
    panel->AddComponent<engine::SafeAreaPanel>();
    GameObject* top = MakeElement("top bar", panel, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 150}});
    ExpectRect(ScreenRect(top, 1080, 2400), {0, 2250, 1080, 2400});  // not before its first frame
    runtime.Step();
    auto* rt = panel->GetComponent<engine::RectTransform>();
    // The panel writes the safe area into its anchors as fractions of the display, which is why
    // children follow without code of their own.
    EXPECT_NEAR(rt->anchorMin.y, 100.0f / 2400, 1e-6f);
    EXPECT_NEAR(rt->anchorMax.y, 2300.0f / 2400, 1e-6f);
    ExpectRect(ScreenRect(top, 1080, 2400), {0, 2150, 1080, 2300});

    // Later changes are not followed until asked.
    engine::SafeArea::Set(std::nullopt);
    runtime.Step();
    EXPECT_NEAR(rt->anchorMin.y, 100.0f / 2400, 1e-6f);
    panel->GetComponent<engine::SafeAreaPanel>()->ApplySafeArea();
    EXPECT_EQ(rt->anchorMin, glm::vec2(0.0f));
    EXPECT_EQ(rt->anchorMax, glm::vec2(1.0f));
}

TEST_F(RectTransformTest, SafeAreaIsClippedToTheDisplay) {
    engine::Screen::SetSize(1000, 2000);
    struct Case {
        std::optional<engine::SafeAreaRect> set;
        engine::SafeAreaRect want;
    };
    // The set rectangle is cut to the display: -10..1990 across becomes 0..1000. If nothing is
    // left after the cut, or the area is empty, the whole display is used, so a panel never
    // collapses to nothing.
    const Case cases[] = {
        {std::nullopt, {0, 0, 1000, 2000}},
        {engine::SafeAreaRect{50, 80, 900, 1800}, {50, 80, 900, 1800}},
        {engine::SafeAreaRect{-10, 0, 2000, 1950}, {0, 0, 1000, 1950}},
        {engine::SafeAreaRect{1200, 0, 100, 100}, {0, 0, 1000, 2000}},  // off the display
        {engine::SafeAreaRect{0, 0, 0, 0}, {0, 0, 1000, 2000}},
    };
    for (const Case& k : cases) {
        engine::SafeArea::Set(k.set);
        engine::SafeAreaRect got = engine::SafeArea::rect();
        EXPECT_EQ(got.x, k.want.x);
        EXPECT_EQ(got.y, k.want.y);
        EXPECT_EQ(got.width, k.want.width);
        EXPECT_EQ(got.height, k.want.height);
    }
}

}  // namespace
