/*
 * Checks where a tap at a pixel position ends up: on which element, whether that leads to a
 * button, and whether the button's click runs. Buttons made by the fixture add their name to a
 * shared list of clicks, and Tap sends a point through the dispatcher for a 540 × 960 display. The
 * result tells two things apart: hitUi says that some element took the tap, while button is set
 * only when a click ran. The dispatcher is itself a component in the scene, so clearing the scene
 * means making a new one before the next tap.
 */
#include "engine/ui/ui_event_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "ui_test_scene.h"

namespace {

using engine::Button;
using engine::GameObject;
using ui_test::MakeCanvas;
using ui_test::MakeElement;
using ui_test::RectLayout;

// A 540 × 960 display: canvas units are two pixels each.
constexpr int kW = 540, kH = 960;
// 400 × 200 units are 200 × 100 pixels, so a button covers 170..370 by 430..530: kCentre is its
// middle and kAside is well outside.
const RectLayout kMiddle{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}};
const glm::vec2 kCentre(270, 480), kAside(20, 20);

class UiEventDispatcherTest : public ::testing::Test {
  protected:
    void SetUp() override { MakeDispatcher(); }
    void MakeDispatcher() {
        dispatcher = engine::CreateGameObject("events")->AddComponent<engine::UiEventDispatcher>();
    }
    Button* MakeButton(const std::string& name, GameObject* parent,
                       const RectLayout& layout = kMiddle) {
        GameObject* go = MakeElement(name, parent, layout);
        go->AddComponent<engine::UiImage>();
        auto* b = go->AddComponent<Button>();
        // The name is captured by value because the listener runs long after this call has
        // returned; clicks is reached through the fixture, which outlives the tap.
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    engine::UiTapResult Tap(glm::vec2 p) { return dispatcher->Tap(p, kW, kH); }

    engine::Runtime runtime;
    engine::UiEventDispatcher* dispatcher = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(UiEventDispatcherTest, TheTopMostButtonTakesTheTap) {
    GameObject* hud = MakeCanvas("hud", 0);
    MakeButton("under", hud);
    MakeButton("over", hud);  // a later sibling draws on top
    engine::UiTapResult r = Tap(kCentre);
    EXPECT_TRUE(r.hitUi);
    // Both buttons cover the point, and exactly one click is expected: a tap must not run on to
    // the button underneath.
    EXPECT_EQ(clicks, (std::vector<std::string>{"over"}));

    GameObject* popup = MakeCanvas("popup", 5);
    MakeButton("popup button", popup);
    Tap(kCentre);
    // The popup wins although the older canvas still has two buttons at the same point, so sorting
    // order is weighed before the order of siblings.
    EXPECT_EQ(clicks.back(), "popup button") << "a higher sorting order lies on top";

    clicks.clear();
    r = Tap(kAside);
    EXPECT_FALSE(r.hitUi);
    EXPECT_EQ(r.button, nullptr);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiEventDispatcherTest, ALabelOnAButtonPassesTheTapToIt) {
    GameObject* hud = MakeCanvas("hud");
    Button* b = MakeButton("restart", hud);
    GameObject* caption = MakeElement("caption", b->gameObject());
    // As a raycast target drawn above its parent, the label can take the tap itself, and the
    // dispatcher then has to look up the tree for a button.
    caption->AddComponent<engine::Label>()->raycastTarget = true;
    EXPECT_EQ(Tap(kCentre).button, b);
    EXPECT_EQ(clicks, (std::vector<std::string>{"restart"}));
}

// What lies over a button, or what a group says, decides whether its click runs.
TEST_F(UiEventDispatcherTest, BlockersGroupsAndSwitchesDecideTheClick) {
    struct Case {
        const char* name;
        // A plain function pointer is enough since the lambdas capture nothing; what they change
        // is handed to them as arguments.
        void (*arrange)(GameObject* canvas, Button* button, GameObject* cover);
        bool hitUi;
        bool clicked;
    };
    // Unless a case says otherwise, the cover lies over the button and takes the tap. Cases about
    // the button or its group therefore switch the cover off first, or they would pass or fail
    // because of the cover.
    const Case cases[] = {
        {"plain", [](GameObject*, Button*, GameObject* cover) { cover->SetActive(false); }, true,
         true},
        {"a panel on top swallows it", [](GameObject*, Button*, GameObject*) {}, true, false},
        {"a panel that is no raycast target lets it through",
         [](GameObject*, Button*, GameObject* cover) {
             cover->GetComponent<engine::UiImage>()->raycastTarget = false;
         },
         true, true},
        {"a panel whose group does not block lets it through",
         [](GameObject*, Button*, GameObject* cover) {
             cover->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
         },
         true, true},
        {"a canvas that does not block is not hit at all",
         [](GameObject* canvas, Button*, GameObject*) {
             // The group sits on the canvas, so it applies to the cover and the button alike and
             // leaves nothing to hit.
             canvas->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
         },
         false, false},
        {"a button that is not interactable still stops the tap",
         [](GameObject*, Button* b, GameObject* cover) {
             cover->SetActive(false);
             b->interactable = false;
         },
         true, false},
        {"a group that is not interactable switches its buttons off",
         [](GameObject* canvas, Button*, GameObject* cover) {
             cover->SetActive(false);
             canvas->AddComponent<engine::CanvasGroup>()->interactable = false;
         },
         true, false},
        {"a disabled button is no button",
         [](GameObject*, Button* b, GameObject* cover) {
             cover->SetActive(false);
             // The image on the same object is still enabled and takes the tap, hence a hit
             // without a click.
             b->SetEnabled(false);
         },
         true, false},
        {"an invisible group still takes taps",
         [](GameObject* canvas, Button*, GameObject* cover) {
             cover->SetActive(false);
             // Alpha affects drawing only; whether taps are taken is decided by blocksRaycasts and
             // interactable.
             canvas->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
         },
         true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        runtime.scene().Clear();
        clicks.clear();
        // Clear also destroyed the dispatcher from SetUp, so the pointer must be renewed before
        // Tap uses it.
        MakeDispatcher();
        GameObject* canvas = MakeCanvas("hud");
        Button* b = MakeButton("reroll", canvas);
        // Created after the button and stretched over the canvas, so it lies on top at the tapped
        // point.
        GameObject* cover = MakeElement("cover", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}});
        cover->AddComponent<engine::UiImage>();
        k.arrange(canvas, b, cover);
        engine::UiTapResult r = Tap(kCentre);
        EXPECT_EQ(r.hitUi, k.hitUi);
        EXPECT_EQ(r.button != nullptr, k.clicked);
        EXPECT_EQ(clicks.size(), k.clicked ? 1u : 0u);
    }
}

TEST_F(UiEventDispatcherTest, ASwitchedOffDispatcherRoutesNothing) {
    GameObject* hud = MakeCanvas("hud");
    MakeButton("reroll", hud);
    dispatcher->SetEnabled(false);
    EXPECT_EQ(engine::UiEventDispatcher::Current(runtime.scene()), nullptr);
    // Tap is called directly on the component here, so being disabled has to stop it even for a
    // caller that kept the pointer.
    EXPECT_FALSE(Tap(kCentre).hitUi);
    EXPECT_TRUE(clicks.empty());
    dispatcher->SetEnabled(true);
    EXPECT_EQ(engine::UiEventDispatcher::Current(runtime.scene()), dispatcher);
    Tap(kCentre);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiEventDispatcherTest, AClickMayDestroyItsOwnScreen) {
    GameObject* screen = MakeCanvas("win screen");
    Button* b = MakeButton("next level", screen);
    int runs = 0;
    b->onClick.AddListener([&] {
        ++runs;
        // The screen owns the button whose listeners are being run at this moment, so it has to
        // survive until the round is over.
        engine::Destroy(screen);
    });
    b->onClick.AddListener([&] { ++runs; });  // the rest of the round still runs
    Tap(kCentre);
    EXPECT_EQ(runs, 2);
    // The destroyed screen is gone after the step, so the same point no longer hits anything.
    runtime.Step();
    EXPECT_FALSE(Tap(kCentre).hitUi);
}

}  // namespace
