// The plain parts of the web backend: the page's touches and mouse as pointer events, the one
// storage copy in flight, and the safe-area insets as a display rectangle.
#include <gtest/gtest.h>

#include "engine/platform/events/pointer_events.h"
#include "engine/backends/web/browser_pointer_input.h"
#include "engine/backends/web/safe_area_insets.h"
#include "engine/backends/web/sync_queue.h"

namespace {

using engine::PointerEvent;
using engine::PointerPhase;
using engine::PointerSource;

// A phone in portrait at a pixel ratio of 2: 390 × 844 CSS pixels, 780 × 1688 pixels.
constexpr engine::CanvasGeometry kPhone{390.0f, 844.0f, 780, 1688};

class BrowserPointerInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::PointerEvents::Clear();
        input.SetGeometry(kPhone);
    }
    void TearDown() override { engine::PointerEvents::Clear(); }
    engine::BrowserPointerInput input;
};

TEST_F(BrowserPointerInputTest, CssPointsBecomePixelsFromTheBottomLeftAndBack) {
    struct Case {
        glm::vec2 css, pixels;
    } cases[] = {{{0, 0}, {0, 1688}}, {{390, 844}, {780, 0}}, {{100, 200}, {200, 1288}}};
    for (const Case& c : cases) {
        glm::vec2 p = engine::CssToPointer(c.css, kPhone);
        EXPECT_FLOAT_EQ(p.x, c.pixels.x);
        EXPECT_FLOAT_EQ(p.y, c.pixels.y);
        glm::vec2 back = engine::PointerToCss(p, kPhone);
        EXPECT_FLOAT_EQ(back.x, c.css.x);
        EXPECT_FLOAT_EQ(back.y, c.css.y);
    }
}

TEST_F(BrowserPointerInputTest, FirstTouchIsPrimarySecondIsSecondaryAndIdsAreReused) {
    input.Touch(PointerPhase::Down, 17, {10, 10});  // browser ids are arbitrary
    input.Touch(PointerPhase::Down, 4, {20, 20});
    input.Touch(PointerPhase::Up, 17, {10, 10});
    input.Touch(PointerPhase::Down, 99, {30, 30});  // takes the free id 0 again
    input.Touch(PointerPhase::Move, 4, {25, 25});
    auto events = engine::PointerEvents::TakeAll();
    ASSERT_EQ(events.size(), 5u);
    const int ids[] = {0, 1, 0, 0, 1};
    const PointerPhase phases[] = {PointerPhase::Down, PointerPhase::Down, PointerPhase::Up,
                                   PointerPhase::Down, PointerPhase::Move};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].pointerId, ids[i]) << i;
        EXPECT_EQ(events[i].phase, phases[i]) << i;
        EXPECT_EQ(events[i].source, PointerSource::Touch);
    }
    EXPECT_FLOAT_EQ(events[4].position.x, 50.0f);
    EXPECT_FLOAT_EQ(events[4].position.y, 1688.0f - 50.0f);
}

TEST_F(BrowserPointerInputTest, UnknownTouchesAndStrayMouseEventsAreIgnored) {
    input.Touch(PointerPhase::Move, 5, {1, 1});  // never went down here
    input.Touch(PointerPhase::Up, 5, {1, 1});
    input.Mouse(PointerPhase::Move, 0, {1, 1});  // no button held
    input.Mouse(PointerPhase::Down, 2, {1, 1});  // the right button
    input.Mouse(PointerPhase::Up, 0, {1, 1});    // no press to end
    EXPECT_TRUE(engine::PointerEvents::Empty());
    input.Mouse(PointerPhase::Down, 0, {1, 1});
    input.Mouse(PointerPhase::Down, 0, {2, 2});  // a second down without an up
    input.Mouse(PointerPhase::Move, 0, {3, 3});
    input.Mouse(PointerPhase::Up, 0, {3, 3});
    auto events = engine::PointerEvents::TakeAll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].source, PointerSource::Mouse);
    EXPECT_EQ(events[2].phase, PointerPhase::Up);
}

TEST_F(BrowserPointerInputTest, HidingThePageReleasesWhatIsHeldAndDropsWhatWaited) {
    input.Touch(PointerPhase::Down, 1, {10, 10});
    input.Touch(PointerPhase::Move, 1, {12, 12});
    input.Mouse(PointerPhase::Down, 0, {50, 50});
    input.SetPaused(true);
    auto events = engine::PointerEvents::TakeAll();
    ASSERT_EQ(events.size(), 2u);  // only the releases
    for (const PointerEvent& e : events) EXPECT_EQ(e.phase, PointerPhase::Up);
    // While hidden nothing arrives; the finger lifted meanwhile sends nothing after the return.
    input.Touch(PointerPhase::Down, 2, {1, 1});
    input.SetPaused(false);
    input.Touch(PointerPhase::Up, 1, {12, 12});
    input.Mouse(PointerPhase::Up, 0, {50, 50});
    EXPECT_TRUE(engine::PointerEvents::Empty());
    input.Touch(PointerPhase::Down, 3, {5, 5});
    events = engine::PointerEvents::TakeAll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].pointerId, 0);
}

TEST(SyncQueue, OneCopyInFlightAndRequestsMeanwhileFoldIntoOneMore) {
    engine::SyncQueue queue;
    EXPECT_FALSE(queue.Finish());  // nothing ran
    EXPECT_TRUE(queue.Request());
    EXPECT_TRUE(queue.busy());
    EXPECT_FALSE(queue.Request());  // queued behind the running copy
    EXPECT_FALSE(queue.Request());  // folded into the same next copy
    EXPECT_TRUE(queue.queued());
    EXPECT_TRUE(queue.Finish());  // the queued copy starts at once
    EXPECT_TRUE(queue.busy());
    EXPECT_FALSE(queue.queued());
    EXPECT_FALSE(queue.Finish());
    EXPECT_FALSE(queue.busy());
    EXPECT_EQ(queue.started(), 2);
    EXPECT_TRUE(queue.Request());  // idle again: a new save starts a copy
    EXPECT_EQ(queue.started(), 3);
}

TEST(SafeAreaFromInsets, InsetsInCssPixelsBecomeTheAreaInPixelsFromTheBottomLeft) {
    struct Case {
        engine::CssInsets insets;
        engine::SafeAreaRect expected;
    } cases[] = {
        {{0, 0, 0, 0}, {0, 0, 780, 1688}},
        {{47, 0, 34, 0}, {0, 68, 780, 1688 - 94 - 68}},  // a notch on top, a home bar below
        {{0, 44, 21, 44}, {88, 42, 780 - 176, 1688 - 42}},
        {{-5, -5, -5, -5}, {0, 0, 780, 1688}},  // nonsense reads as none
        {{900, 0, 900, 0}, {0, 0, 780, 0}},     // wider than the canvas: nothing is left
    };
    for (const Case& c : cases) {
        engine::SafeAreaRect r = engine::SafeAreaFromInsets(c.insets, kPhone);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
}

}  // namespace
