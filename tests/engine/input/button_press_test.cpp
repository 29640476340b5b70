// Presses on buttons through the one input path: the button clicks at the press and looks
// pressed until the finger lifts; a switched-off button looks greyed and clicks nothing; while
// the dispatcher is locked against double taps nothing is clicked, and a press on the UI still
// never reaches the world beneath it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/ui_test_scene.h"
#include "engine/input/touch_controls.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/time/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_event_dispatcher.h"
#include "engine/ui/ui_image.h"

namespace {

using engine::PointerEvents;
using engine::PointerPhase;

const ui_test::RectLayout kMiddle{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}};
// The first point is the centre of a 540 by 960 display, where the button lies; the second is near
// a corner, clear of it.
const glm::vec2 kOnButton(270, 480), kAside(20, 20);

// Button clicks and presses that get past the UI go into one log, so a single comparison shows who
// received a press, how often and in what order.
class ButtonPressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dispatcher = engine::CreateGameObject("events")->AddComponent<engine::UiEventDispatcher>();
        // The action set starts disabled; without this "world" could never be logged, and the
        // tests that expect it to be absent would prove nothing.
        controls.Enable();
        controls.Touch.PrimaryTouchContact.AddStarted(
            [this](engine::InputAction&) { log.push_back("world"); });
        engine::GameObject* hud = ui_test::MakeCanvas("hud");
        engine::GameObject* go = ui_test::MakeElement("button", hud, kMiddle);
        image = go->AddComponent<engine::UiImage>();
        button = go->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { log.push_back("click"); });
        // One frame runs before any press, so a test can read the button's resting look straight
        // away.
        runtime.Step();
    }
    // Only queues the event, as finger 0; nothing reacts until the next runtime.Step().
    void Push(PointerPhase phase, glm::vec2 at) { PointerEvents::Push({phase, at, 0}); }

    // Declared first, so it exists before SetUp creates any object and is destroyed after the
    // other members.
    engine::Runtime runtime;
    engine::TouchControls controls;
    engine::UiEventDispatcher* dispatcher = nullptr;
    engine::UiImage* image = nullptr;
    engine::Button* button = nullptr;
    std::vector<std::string> log;
};

TEST_F(ButtonPressTest, AButtonClicksAtThePressAndLooksPressedUntilTheFingerLifts) {
    EXPECT_EQ(image->stateTint, button->normalColor);
    Push(PointerPhase::Down, kOnButton);
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->stateTint, button->pressedColor);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, button->pressedScale);

    // Five frames without a pointer event: holding needs no repeated input, and the log check at
    // the end shows that it adds no further clicks.
    runtime.StepFrames(5);
    EXPECT_TRUE(button->IsPressed()) << "held";
    Push(PointerPhase::Up, kOnButton);
    runtime.Step();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(image->stateTint, button->normalColor);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"click"})) << "the release goes nowhere";
}

TEST_F(ButtonPressTest, ASwitchedOffButtonLooksGreyedClicksNothingAndStillShields) {
    button->interactable = false;
    runtime.Step();
    EXPECT_EQ(image->stateTint, button->disabledColor);
    // Press and release arrive in the same frame. The empty log rules out the world as well as the
    // click, so the disabled button still takes the press.
    Push(PointerPhase::Down, kOnButton);
    Push(PointerPhase::Up, kOnButton);
    runtime.Step();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonPressTest, WhileTheDispatcherIsLockedPressesOnTheUiReachNothing) {
    // Disabling the component is not the same as deactivating its object: here the UI still
    // swallows presses, while with the object inactive they pass through to the touch actions.
    dispatcher->SetEnabled(false);
    Push(PointerPhase::Down, kOnButton);
    Push(PointerPhase::Up, kOnButton);
    runtime.Step();
    EXPECT_TRUE(log.empty()) << "neither the button nor the world beneath it";

    Push(PointerPhase::Down, kAside);
    Push(PointerPhase::Up, kAside);
    runtime.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"world"})) << "beside the UI, presses go on";

    dispatcher->SetEnabled(true);
    Push(PointerPhase::Down, kOnButton);
    Push(PointerPhase::Up, kOnButton);
    runtime.Step();
    // Only the last entry is compared, because "world" from the press beside the button is still
    // in the log.
    EXPECT_EQ(log.back(), "click");
}

TEST_F(ButtonPressTest, AButtonHiddenWhileHeldComesBackUnpressed) {
    Push(PointerPhase::Down, kOnButton);
    runtime.Step();
    button->gameObject()->SetActive(false);
    // No frame has run since the button was hidden, so hiding itself must restore the scale.
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
    button->gameObject()->SetActive(true);
    // The release arrives once the button is visible again and must not bring the pressed state
    // back.
    Push(PointerPhase::Up, kOnButton);
    runtime.Step();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
}

}  // namespace
