// Picture tests of the UI as the game builds it: canvases laid out by rect transforms, a label
// with an inline sprite, a sliced panel, and a canvas group at half alpha, drawn by the
// renderer from the scene's UI draw list.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/offscreen_picture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_test_scene.h"

namespace {

using testing_support::CheckAgainstStored;
using testing_support::PixelAt;

constexpr int kWidth = 180, kHeight = 320;  // portrait, a sixth of the reference resolution

using testing_support::Near;

void UseSceneUi(testing_support::OffscreenScene& view) {
    engine::Scene* scene = &view.runtime().scene();
    view.renderer().SetUiSource([scene](int w, int h, engine::UiDrawList& out) {
        engine::BuildUiDrawList(*scene, w, h, out);
    });
    auto* camera = scene->CreateGameObject("Camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.25f, 0.45f, 0.6f, 1};
}

engine::UiImage* AddImage(engine::GameObject* parent, const ui_test::RectLayout& layout,
                          glm::vec4 color, const char* sprite = nullptr) {
    auto* go = ui_test::MakeElement("Image", parent, layout);
    auto* image = go->AddComponent<engine::UiImage>();
    image->color = color;
    if (sprite) image->SetSprite(sprite);
    return image;
}

TEST(UiPictures, LabelWithAnInlineSpriteOnASlicedPanel) {
    OPEN_OFFSCREEN_OR_SKIP(view, kWidth, kHeight);
    UseSceneUi(*view);
    engine::GameObject* canvas = ui_test::MakeCanvas("HUD");
    auto* panel = AddImage(canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {960, 300}, {0, 0}},
                           {0.12f, 0.12f, 0.18f, 1}, "panel");
    panel->type = engine::ImageType::Sliced;
    panel->sliceScale = 3.0f;
    auto* text = ui_test::MakeElement("Coins", panel->gameObject(),
                                      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-60, -60}, {0, 0}});
    auto* label = text->AddComponent<engine::Label>();
    label->text = "<sprite=0> 25";
    label->spriteSet = {"coin"};
    label->fontSize = 150.0f;
    label->color = {1, 1, 1, 1};
    label->spriteColor = {1.0f, 0.8f, 0.2f, 1};

    engine::Image frame = view->Render();
    EXPECT_EQ(CheckAgainstStored("ui_label_inline_sprite", frame), "");
    // The panel's middle row holds the coin's gold and the digits' white; the frame outside
    // the panel is the camera's sky.
    bool gold = false, white = false;
    for (int x = 0; x < kWidth; ++x) {
        gold = gold || Near(PixelAt(frame, x, kHeight / 2), {1.0f, 0.8f, 0.2f, 1}, 6);
        white = white || Near(PixelAt(frame, x, kHeight / 2), {1, 1, 1, 1}, 6);
    }
    EXPECT_TRUE(gold);
    EXPECT_TRUE(white);
    EXPECT_TRUE(Near(PixelAt(frame, 4, 4), {0.25f, 0.45f, 0.6f, 1}));
    EXPECT_TRUE(Near(PixelAt(frame, 24, kHeight / 2 + 15), {0.12f, 0.12f, 0.18f, 1}));
}

TEST(UiPictures, CanvasGroupAtHalfAlphaFadesItsWholeSubtree) {
    OPEN_OFFSCREEN_OR_SKIP(view, kWidth, kHeight);
    UseSceneUi(*view);
    engine::GameObject* canvas = ui_test::MakeCanvas("Screen");
    // Left: an opaque red bar. Right: the same bar inside a group at half alpha, with a
    // white label on it that fades too.
    AddImage(canvas, {{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-40, 400}, {0, 0}}, {1, 0, 0, 1});
    auto* group =
        ui_test::MakeElement("Group", canvas, {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    group->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto* bar =
        AddImage(group, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-40, 400}, {0, 0}}, {1, 0, 0, 1});
    auto* text = ui_test::MakeElement("Text", bar->gameObject(),
                                      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* label = text->AddComponent<engine::Label>();
    label->text = "OK";
    label->fontSize = 200.0f;

    engine::Image frame = view->Render();
    EXPECT_EQ(CheckAgainstStored("ui_canvas_group_half_alpha", frame), "");
    const glm::vec4 sky(0.25f, 0.45f, 0.6f, 1), red(1, 0, 0, 1);
    EXPECT_TRUE(Near(PixelAt(frame, 10, kHeight / 2 + 25), red));
    EXPECT_TRUE(Near(PixelAt(frame, kWidth - 10, kHeight / 2 + 25), glm::mix(sky, red, 0.5f)));
    // The faded label shows no pure white anywhere.
    for (int y = 0; y < kHeight; ++y)
        for (int x = kWidth / 2; x < kWidth; ++x)
            ASSERT_LT(PixelAt(frame, x, y).g, 200) << x << "," << y;
}

}  // namespace
