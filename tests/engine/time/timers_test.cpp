/*
 * Checks that timers follow the clock they were made for and stay silent once cancelled or once
 * their owner is gone. Each test sets several timers to count into local variables, moves the
 * runtime on with Advance, and reads the counters.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/time/runtime.h"

namespace {

TEST(TimersTest, FireOnTheirClockAndNeverForAGoneOwner) {
    engine::Runtime runtime;
    int scaled = 0, unscaled = 0, owned = 0, freedOwner = 0;
    engine::GameObject* owner = engine::CreateGameObject("owner");
    engine::GameObject* doomed = engine::CreateGameObject("doomed");
    // The reference is taken while the object lives, so after the step it refers to an object
    // already freed.
    engine::Ref<engine::Object> freed(doomed);
    engine::Destroy(doomed);
    runtime.Step();  // freed now

    runtime.timers().After(0.5f, [&] { ++scaled; });
    runtime.timers().After(
        0.5f, [&] { ++unscaled; }, true);
    runtime.timers().After(
        0.5f, [&] { ++owned; }, engine::Ref<engine::Object>(owner));
    runtime.timers().After(
        0.1f, [&] { ++freedOwner; }, freed);
    runtime.SetTimeScale(0.0f);
    runtime.Advance(1.0f);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0) << "scaled time stands still at time scale 0";
    EXPECT_EQ(freedOwner, 0);

    runtime.SetTimeScale(1.0f);
    // The owned timer is as overdue as the scaled one in the next Advance, so only its owner's end
    // keeps it from firing.
    engine::Destroy(owner);
    runtime.Advance(1.0f);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(owned, 0);
}

}  // namespace

namespace {

TEST(TimersTest, ACallbackCancellingOrDestroyingDuePeersStopsThem) {
    engine::Runtime runtime;
    engine::GameObject* owner = engine::CreateGameObject("owner");
    int cancelledFired = 0, orphanFired = 0;
    engine::Timers::Id cancelled = 0;
    // The id is captured by reference because the timer it names is made on the next line.
    runtime.timers().After(0.1f, [&] { runtime.timers().Cancel(cancelled); });
    cancelled = runtime.timers().After(0.1f, [&] { ++cancelledFired; });
    runtime.timers().After(0.1f, [&] { engine::Destroy(owner); });
    runtime.timers().After(
        0.1f, [&] { ++orphanFired; }, engine::Ref<engine::Object>(owner));
    runtime.Advance(0.5f);
    EXPECT_EQ(cancelledFired, 0);
    EXPECT_EQ(orphanFired, 0);
    EXPECT_EQ(runtime.timers().count(), 0u);
}

}  // namespace
