// The SDL backend's events as the engine sees them: pointer positions in drawable pixels from
// the bottom left, finger ids, pause and resume once each, and quitting. Uses the offscreen
// driver for a window to measure; skipped where none can be made.
#include <gtest/gtest.h>

#include <algorithm>

#include <SDL.h>

#include "engine/platform/events/app_events.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/backends/sdl/sdl_display.h"
#include "engine/backends/sdl/sdl_event_pump.h"

namespace {

using engine::PointerEvent;
using engine::PointerEvents;
using engine::PointerPhase;
using engine::PointerSource;

// Each test hands ready-made SDL events straight to the pump's Handle and reads the outcome from
// PointerEvents. That queue is static and shared by the whole process, so it is emptied before and
// after each test; otherwise input left by one test would be counted in the next.
class SdlEventPumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::DisplayConfig config;
        config.offscreen = true;
        // Width and height differ on purpose for the checks below: an x and y swap, or a flip by
        // the wrong side, would change the expected positions.
        config.width = 100;
        config.height = 200;
        config.msaaSamples = 0;
        std::string why;
        display = engine::SdlDisplay::Open(config, &why);
        // Skipping here returns from SetUp and keeps the test body from running, so neither the
        // dereference below nor a test body meets a null display.
        if (!display) GTEST_SKIP() << "no offscreen display can be made here: " << why;
        pump = std::make_unique<engine::SdlEventPump>(*display);
        PointerEvents::Clear();
    }
    void TearDown() override { PointerEvents::Clear(); }

    // SDL keeps motion and button coordinates in different members of the event union, so the type
    // decides which one is filled. The button argument has no effect on a motion event.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        return e;
    }
    // Finger coordinates are fractions of the window measured from the top left, not pixels as for
    // the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }

    // Declared before the pump that is built from it: members are destroyed in reverse order, so
    // the pump goes first.
    std::unique_ptr<engine::SdlDisplay> display;
    std::unique_ptr<engine::SdlEventPump> pump;
};

TEST_F(SdlEventPumpTest, LeftMouseButtonBecomesPointerZeroFromTheBottomLeft) {
    // The positions below are worked out for a drawable of exactly 100 by 200, so another size
    // ends the test here.
    ASSERT_EQ(display->drawableWidth(), 100);
    ASSERT_EQ(display->drawableHeight(), 200);
    pump->Handle(Mouse(SDL_MOUSEMOTION, 5, 5));                          // no button held: ignored
    pump->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT));  // ignored
    pump->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    pump->Handle(Mouse(SDL_MOUSEMOTION, 30, 199));
    pump->Handle(Mouse(SDL_MOUSEBUTTONUP, 31, 0));
    auto events = PointerEvents::TakeAll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, PointerPhase::Down);
    // A mouse position names a whole pixel and is reported at its centre with y flipped: x is 10 +
    // 0.5 and y is 200 - 20 - 0.5 = 179.5. Row 199 thus becomes 0.5 and row 0 becomes 199.5.
    EXPECT_EQ(events[0].position, glm::vec2(10.5f, 179.5f));
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_EQ(events[0].source, PointerSource::Mouse);
    EXPECT_EQ(events[1].phase, PointerPhase::Move);
    EXPECT_EQ(events[1].position, glm::vec2(30.5f, 0.5f));
    EXPECT_EQ(events[2].phase, PointerPhase::Up);
    EXPECT_EQ(events[2].position, glm::vec2(31.5f, 199.5f));
    EXPECT_TRUE(PointerEvents::TakeAll().empty());
}

TEST_F(SdlEventPumpTest, FingersTakeTheSmallestFreeIdWhileDown) {
    pump->Handle(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.0f));
    pump->Handle(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    pump->Handle(Finger(SDL_FINGERMOTION, 9001, 0.3f, 0.1f));
    pump->Handle(Finger(SDL_FINGERUP, 9001, 0.3f, 0.1f));
    pump->Handle(Finger(SDL_FINGERDOWN, 7, 1.0f, 1.0f));      // reuses id 0
    pump->Handle(Finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f));  // never went down: ignored
    auto events = PointerEvents::TakeAll();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_EQ(events[0].source, PointerSource::Touch);
    // Fractions scale without the half pixel added for the mouse: 0.25 * 100 = 25, and the top
    // edge gives (1 - 0) * 200 = 200.
    EXPECT_EQ(events[0].position, glm::vec2(25.0f, 200.0f));
    EXPECT_EQ(events[1].pointerId, 1);
    EXPECT_EQ(events[1].position, glm::vec2(50.0f, 100.0f));
    EXPECT_EQ(events[2].phase, PointerPhase::Move);
    EXPECT_EQ(events[2].pointerId, 0);
    EXPECT_EQ(events[3].phase, PointerPhase::Up);
    EXPECT_EQ(events[3].pointerId, 0);
    // Finger 42 still holds id 1, so the new finger gets the 0 that was freed when 9001 lifted.
    EXPECT_EQ(events[4].pointerId, 0);
    EXPECT_EQ(events[4].position, glm::vec2(100.0f, 0.0f));
}

TEST_F(SdlEventPumpTest, MinimiseAndRestorePauseOnceEachAndClosingQuits) {
    std::vector<bool> pauses;
    // The handler writes to a local vector by reference, so it has to be removed before this test
    // returns.
    auto id = engine::AppEvents::OnPause([&](bool p) { pauses.push_back(p); });
    pump->Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    pump->Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(pump->paused());
    pump->Handle(Window(SDL_WINDOWEVENT_RESTORED));
    pump->Handle(Window(SDL_WINDOWEVENT_RESTORED));
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    pump->Handle(background);
    engine::AppEvents::Remove(id);
    // Five events give three calls: the second minimise and the second restore change nothing,
    // while going to the background pauses again after the restore.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(pump->quitRequested());
    pump->Handle(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(pump->quitRequested());
    // Pump reports false once quitting has been requested, which tells a frame loop to end.
    EXPECT_FALSE(pump->Pump());
}

TEST_F(SdlEventPumpTest, PauseDropsWhatWaitedAndReleasesWhatWasHeld) {
    pump->Handle(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
    pump->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    pump->Handle(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f));
    pump->Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    std::vector<engine::PointerEvent> events = engine::PointerEvents::TakeAll();
    // Two presses and a move were waiting when the pause came. They are dropped, and one release
    // per held pointer takes their place.
    ASSERT_EQ(events.size(), 2u) << "only the releases of what was held";
    for (const auto& e : events) EXPECT_EQ(e.phase, engine::PointerPhase::Up);
    // The order of the two releases is left open, so the finger's is found by its source.
    auto touch = std::find_if(events.begin(), events.end(), [](const engine::PointerEvent& e) {
        return e.source == engine::PointerSource::Touch;
    });
    ASSERT_NE(touch, events.end());
    // The move to 0.5 counts even though its own event was dropped: the release is at x = 50, not
    // at the 25 of the press.
    EXPECT_NEAR(touch->position.x, 0.5f * display->drawableWidth(), 1e-3f)
        << "released where it was last seen";
    pump->Handle(Window(SDL_WINDOWEVENT_RESTORED));
    pump->Handle(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));  // lifted while away: no second up
    EXPECT_TRUE(engine::PointerEvents::TakeAll().empty());
}

TEST(PointerEventsTest, QueueStaysBoundedKeepingPressesAndReleases) {
    engine::PointerEvents::Clear();
    engine::PointerEvents::Push({engine::PointerPhase::Down, {1, 1}, 0});
    // Three times the limit in moves overfills the queue between one press and one release. The
    // queue ends exactly full with both still at its ends, so moves are what gave way.
    for (size_t i = 0; i < 3 * engine::PointerEvents::kMaxQueued; ++i)
        engine::PointerEvents::Push({engine::PointerPhase::Move, {2, 2}, 0});
    engine::PointerEvents::Push({engine::PointerPhase::Up, {3, 3}, 0});
    std::vector<engine::PointerEvent> events = engine::PointerEvents::TakeAll();
    EXPECT_EQ(events.size(), engine::PointerEvents::kMaxQueued);
    EXPECT_EQ(events.front().phase, engine::PointerPhase::Down);
    EXPECT_EQ(events.back().phase, engine::PointerPhase::Up);
}

TEST(MouseToPointerTest, HiDpiWindowsScalePointsToPixelsFromTheBottomLeft) {
    struct Case {
        int x, y;
        glm::ivec2 window, drawable;
        glm::vec2 expected;
    };
    // The half pixel is added in window points before scaling. At 2x, point 0 gives x = 0.5 * 2 =
    // 1 and y = 1920 - 1 = 1919; the corner gives 539.5 * 2 = 1079 and 1920 - 959.5 * 2 = 1.
    const Case cases[] = {
        {0, 0, {540, 960}, {540, 960}, {0.5f, 959.5f}},
        {0, 0, {540, 960}, {1080, 1920}, {1.0f, 1919.0f}},      // 2x: a point is 2 pixels
        {539, 959, {540, 960}, {1080, 1920}, {1079.0f, 1.0f}},  // bottom right corner
    };
    for (const Case& c : cases) {
        glm::vec2 p = engine::MouseToPointer(c.x, c.y, c.window, c.drawable);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
    }
}

}  // namespace
