// The screens' small helpers: the double-tap lock of the UI event dispatcher, the safe-area
// panel's anchors, and DestroyGO's timings with and without a particle system.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_event_dispatcher.h"
#include "game/gui/destroy_go.h"
#include "game/gui/gui_manager.h"
#include "game/gui/qf_gui_event_system_lock.h"
#include "game/gui/qf_safe_area_panel.h"
#include "support/bus_probe.h"

namespace {

using game::QF_GUIEventSystemLock;

// The runtime exists from construction on, so a test can create objects at once without a setup
// call of its own.
class QfHelpersTest : public test_support::BusTest {
  protected:
    // The runtime is destroyed before the base teardown, so the test's objects are gone when
    // BusTest finishes. The reference `runtime` dangles after the reset.
    void TearDown() override {
        world.reset();
        BusTest::TearDown();
    }
    // Must stay declared ahead of `runtime`: members are initialised in declaration order, and the
    // reference binds to *world.
    std::unique_ptr<engine::Runtime> world = std::make_unique<engine::Runtime>();
    engine::Runtime& runtime = *world;
};

TEST_F(QfHelpersTest, TheEventSystemLockSwitchesTheDispatcherOffForItsTimeOnce) {
    engine::GameObject* events = engine::CreateGameObject("EventSystem");
    auto* dispatcher = events->AddComponent<engine::UiEventDispatcher>();
    auto* lock = events->AddComponent<QF_GUIEventSystemLock>();
    // With 0.2 s the checks below fall at 0.15 s (still locked) and 0.25 s (free). The second
    // LockForTime comes at 0.1 s; had it restarted the timer, the lock would last until 0.3 s and
    // the check at 0.25 s would fail.
    lock->lockTimer = 0.2f;
    EXPECT_EQ(QF_GUIEventSystemLock::instance(), lock);

    // A second lock removes its own object; the first keeps serving.
    engine::GameObject* extra = engine::CreateGameObject("Extra");
    // No frame is stepped before the checks, so the second lock has to mark its object for
    // destruction within AddComponent itself.
    extra->AddComponent<QF_GUIEventSystemLock>();
    EXPECT_TRUE(extra->IsDestroying());
    EXPECT_EQ(QF_GUIEventSystemLock::instance(), lock);

    game::GUIManager::instance().ButtonOnClick();  // what designers bind to buttons
    EXPECT_TRUE(lock->locked);
    EXPECT_FALSE(dispatcher->enabled());
    runtime.Advance(0.1f);
    lock->LockForTime();  // ignored: the first timer still unlocks
    runtime.Advance(0.05f);
    EXPECT_TRUE(lock->locked);
    runtime.Advance(0.1f);
    EXPECT_FALSE(lock->locked);
    EXPECT_TRUE(dispatcher->enabled());

    lock->Lock();
    // Five times lockTimer, so a timer started by Lock would have expired by now.
    runtime.Advance(1.0f);
    EXPECT_FALSE(dispatcher->enabled()) << "Lock has no timer";
    lock->Unlock();
    EXPECT_TRUE(dispatcher->enabled());
}

TEST_F(QfHelpersTest, TheSafeAreaPanelFitsItsAnchorsToTheSafeAreaOnItsFirstFrame) {
    struct Case {
        int w, h;
        std::optional<engine::SafeAreaInsets> insets;
        glm::vec2 min, max;
    };
    // Insets are given as left, top, right, bottom, and the anchors are fractions of the screen.
    // For 1080x2400 with top 120 and bottom 96, min.y = 96/2400 = 0.04 and max.y = 1 - 120/2400 =
    // 0.95. For 2400x1080, min.x = 120/2400 = 0.05, max.x = 1 - 60/2400 = 0.975 and min.y =
    // 54/1080 = 0.05.
    const Case cases[] = {
        {1080, 1920, std::nullopt, {0, 0}, {1, 1}},
        {1080, 2400, engine::SafeAreaInsets{0, 120, 0, 96}, {0, 0.04f}, {1, 0.95f}},
        {2400, 1080, engine::SafeAreaInsets{120, 0, 60, 54}, {0.05f, 0.05f}, {0.975f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::SetSize(c.w, c.h);
        if (c.insets)
            engine::SafeArea::SetInsets(*c.insets);
        else
            engine::SafeArea::Set(std::nullopt);
        engine::GameObject* canvas = engine::CreateGameObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* panel = engine::CreateGameObject("SafeArea", canvas->transform());
        auto* rt = panel->AddComponent<engine::RectTransform>();
        rt->Stretch();
        panel->AddComponent<game::QF_SafeAreaPanel>();
        EXPECT_EQ(rt->anchorMax, glm::vec2(1)) << "not before its first frame";
        runtime.Step();
        EXPECT_NEAR(rt->anchorMin.x, c.min.x, 1e-5f);
        EXPECT_NEAR(rt->anchorMin.y, c.min.y, 1e-5f);
        EXPECT_NEAR(rt->anchorMax.x, c.max.x, 1e-5f);
        EXPECT_NEAR(rt->anchorMax.y, c.max.y, 1e-5f);

        // Later changes are not followed.
        engine::SafeArea::SetInsets({10, 10, 10, 10});
        // Following the new insets would show here: a left inset of 10 on a width of 1080 gives
        // about 0.009, far outside the tolerance around the expected 0.
        runtime.StepFrames(3);
        EXPECT_NEAR(rt->anchorMin.x, c.min.x, 1e-5f);
        // The step lets the destruction complete, so the next case starts without this canvas and
        // its panel.
        engine::Destroy(canvas);
        runtime.Step();
    }
    // Each pass ends with insets of 10 set, so they are cleared here to keep them from reaching a
    // later test.
    engine::SafeArea::Set(std::nullopt);
}

TEST_F(QfHelpersTest, DestroyGoRemovesItsObjectAfterItsTimeAndLetsParticlesRunOutFirst) {
    engine::GameObject* plain = engine::CreateGameObject("Plain");
    // Inactive while it is configured: the time counts from activation, so the fields must be set
    // before SetActive(true).
    plain->SetActive(false);
    plain->AddComponent<game::DestroyGO>()->time = 1.0f;

    engine::GameObject* burst = engine::CreateGameObject("Burst");
    burst->SetActive(false);
    // The particle system sits on a child while DestroyGO sits on the parent, so the component has
    // to look below its own object to find it.
    engine::GameObject* sparks = engine::CreateGameObject("Sparks", burst->transform());
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    // A looping system would never run out by itself, so isPlaying can turn false at 1 s only
    // because DestroyGO stops it.
    particles->looping = true;
    particles->rateOverTime = 20;
    auto* withParticles = burst->AddComponent<game::DestroyGO>();
    withParticles->time = 1.0f;
    withParticles->Particle = true;

    plain->SetActive(true);
    burst->SetActive(true);
    // The refs can still be asked about an object after it is destroyed; the raw pointers must not
    // be used by then.
    engine::Ref<engine::GameObject> plainRef(plain), burstRef(burst);
    // The checks fall at 0.95, 1.05, 1.95 and 2.05 s after activation, just before and after the
    // two moments that matter: 1 s, when the plain object goes and emission stops, and 2 s, when
    // the object with particles goes.
    runtime.Advance(0.95f);
    EXPECT_FALSE(plainRef.IsGone());
    EXPECT_TRUE(particles->isPlaying());
    runtime.Advance(0.1f);
    EXPECT_TRUE(plainRef.IsGone()) << "gone 1 s after activation";
    EXPECT_FALSE(burstRef.IsGone());
    EXPECT_FALSE(particles->isPlaying()) << "emission stops at 1 s";
    EXPECT_GT(particles->particleCount(), 0) << "live particles finish";
    runtime.Advance(0.9f);
    EXPECT_FALSE(burstRef.IsGone());
    runtime.Advance(0.1f);
    EXPECT_TRUE(burstRef.IsGone()) << "and the object goes at 2 s";
}

}  // namespace
