// The one input path: pointer events queued by a backend reach the UI first and only then the
// touch action set, once per frame, and nothing at all while the set is disabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/touch_controls.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/time/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_event_dispatcher.h"
#include "engine/ui/ui_image.h"
#include "../ui/ui_test_scene.h"

namespace {

using engine::PointerEvent;
using engine::PointerEvents;
using engine::PointerPhase;

// 540 × 960 pixels: the button covers the middle of the display.
const ui_test::RectLayout kCentred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}};
const glm::vec2 kTapOnButton(270, 480), kTapAside(20, 20);

// Finger 0 drives the primary contact and finger 1 the secondary one.
PointerEvent Down(glm::vec2 p, int id = 0) { return {PointerPhase::Down, p, id}; }
PointerEvent Up(glm::vec2 p, int id = 0) { return {PointerPhase::Up, p, id}; }
PointerEvent Move(glm::vec2 p, int id = 0) { return {PointerPhase::Move, p, id}; }

// Each callback logs the position it reads while it runs, so the log shows both the order of the
// events and whether the position was already up to date when the contact fired. The set is left
// disabled; a test enables it when it wants input.
class TouchInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::CreateGameObject("events")->AddComponent<engine::UiEventDispatcher>();
        auto& primary = controls.Touch.PrimaryTouchContact;
        primary.AddStarted([this](engine::InputAction&) {
            log.push_back("start " + Where(controls.Touch.PrimaryFingerPosition));
        });
        // A lifted finger arrives as a cancel of the contact action.
        primary.AddCanceled([this](engine::InputAction&) {
            log.push_back("end " + Where(controls.Touch.PrimaryFingerPosition));
        });
        // Only the start is logged for the second finger; its release leaves no entry.
        controls.Touch.SecondaryTouchContact.AddStarted([this](engine::InputAction&) {
            log.push_back("second " + Where(controls.Touch.SecondaryFingerPosition));
        });
    }
    // Fractions are cut off, so the tests use whole pixel positions.
    static std::string Where(const engine::InputAction& position) {
        glm::vec2 p = position.ReadValue();
        return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
    }
    // Called only by tests that need something on screen; in the others the dispatcher has no
    // button to hit and presses go on to the actions.
    engine::Button* MakeButton() {
        engine::GameObject* hud = ui_test::MakeCanvas("hud");
        engine::GameObject* go = ui_test::MakeElement("button", hud, kCentred);
        go->AddComponent<engine::UiImage>();
        auto* button = go->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { log.push_back("click"); });
        return button;
    }

    // Built before and destroyed after the other members, so the objects made in SetUp have a
    // runtime from the start.
    engine::Runtime runtime;
    engine::TouchControls controls;
    std::vector<std::string> log;
};

TEST_F(TouchInputTest, StartsDisabledAndDeliversNothingWhileDisabled) {
    EXPECT_EQ(controls.name(), "TouchControls");
    EXPECT_EQ(controls.Touch.name, "Touch");
    EXPECT_FALSE(controls.enabled());
    PointerEvents::Push(Down(kTapAside));
    PointerEvents::Push(Up(kTapAside));
    runtime.Step();
    EXPECT_TRUE(log.empty());
    // Were the queue kept, this old tap would be delivered as soon as the set is enabled below.
    EXPECT_TRUE(PointerEvents::Empty()) << "drained even while nobody listens";

    controls.Enable();
    PointerEvents::Push(Down({30, 40}));
    PointerEvents::Push(Move({35, 45}));
    PointerEvents::Push(Up({36, 46}));
    // Finger 0 has already lifted, yet this press still counts as the second: the finger's id
    // decides, not how many are down.
    PointerEvents::Push(Down({50, 60}, 1));
    EXPECT_TRUE(log.empty()) << "events wait for the frame's input phase";
    runtime.Step();
    // All four events fall in one frame but are handled one by one: the start reads 30,40 although
    // the finger had moved on to 36,46 by the end of the queue. The move makes no entry of its
    // own.
    EXPECT_EQ(log, (std::vector<std::string>{"start 30,40", "end 36,46", "second 50,60"}));
}

TEST_F(TouchInputTest, APressOnTheUiGoesNoFurtherNorDoesItsRelease) {
    MakeButton();
    controls.Enable();
    PointerEvents::Push(Down(kTapOnButton));
    // The finger slides off the button before it lifts. The UI took the press, so it keeps the
    // release too, wherever that happens; the next press, beside the button, is a new one and
    // reaches the actions.
    PointerEvents::Push(Move(kTapAside));
    PointerEvents::Push(Up(kTapAside));
    PointerEvents::Push(Down(kTapAside));
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"click", "start 20,20"}));
}

TEST_F(TouchInputTest, AShieldingPanelKeepsThePressAndASwitchedOffUiLetsItThrough) {
    engine::Button* button = MakeButton();
    button->interactable = false;  // a panel that is not a button still shields
    controls.Enable();
    PointerEvents::Push(Down(kTapOnButton));
    PointerEvents::Push(Up(kTapOnButton));
    runtime.Step();
    EXPECT_TRUE(log.empty());

    // With the dispatcher's object inactive nothing claims the press, even at a point the button
    // covers.
    engine::Scene::Active()->Find("events")->SetActive(false);  // UI input locked
    PointerEvents::Push(Down(kTapOnButton));
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"start 270,480"}));
}

TEST_F(TouchInputTest, DisablingInsideAPressDropsTheRestOfTheFrame) {
    controls.Enable();
    // A second listener on the same action, next to the one from SetUp that writes the log.
    controls.Touch.PrimaryTouchContact.AddStarted([this](engine::InputAction&) {
        controls.Disable();  // what a move's input lock does
    });
    for (int i = 0; i < 200; ++i) {
        PointerEvents::Push(Down({float(i), 1}));
        PointerEvents::Push(Up({float(i), 1}));
    }
    runtime.Step();
    // Only the first of 400 queued events gets through. There is no "end" entry either, so
    // disabling drops the held press without cancelling it.
    EXPECT_EQ(log, (std::vector<std::string>{"start 0,1"}));

    controls.Enable();
    PointerEvents::Push(Up({5, 5}));  // the release of the forgotten press
    runtime.Step();
    EXPECT_EQ(log.size(), 1u) << "a press forgotten by disabling is not released later";
}

}  // namespace
