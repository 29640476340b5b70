/*
 * Tests single tweens on a running runtime: when they read their start value, when they finish and
 * call back, and how they end early. A tween is made through the Tweens functions and adjusted by
 * chained setters, and nothing moves until the runtime is stepped. The returned handle can then
 * pause, rewind, complete or kill it, and it may still be asked after the tween has ended. Other
 * tests cover the scaled and unscaled clocks, targets destroyed mid-flight, rotation paths, parent
 * space, and callbacks that change the set of tweens during an update.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::Runtime;
using engine::Transform;
using engine::Tween;
namespace Tweens = engine::Tweens;

// Durations become whole frame counts with this step: 0.1 s is 6 frames, 0.25 s is 15 and 0.5 s is
// 30.
constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
  protected:
    Transform* NewTransform(const char* name = "t") {
        return engine::CreateGameObject(name)->transform();
    }
    Runtime runtime;
};

TEST_F(TweenTest, MoveEndsExactlyInTheFrameItsDurationIsReachedAndCallsBackThen) {
    Transform* t = NewTransform();
    t->SetPosition({1, 2, 3});
    int completions = 0;
    Tween move =
        Tweens::Move(t, {5, -2, 7}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    EXPECT_EQ(t->position(), glm::vec3(1, 2, 3));  // nothing happens before the Tweens phase
    // Half of the 0.5 s has passed, so x is half way from 1 to 5.
    runtime.StepFrames(15, kFrame);
    EXPECT_NEAR(t->position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(move.Elapsed(), 0.25f, 1e-5f);
    // Frame 29 is one short of the duration, so the tween must still be playing and must not have
    // called back.
    runtime.StepFrames(14, kFrame);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(move.IsPlaying());
    runtime.Step(kFrame);  // frame 30: 0.5 s
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->position(), glm::vec3(5, -2, 7));
    EXPECT_FALSE(move.IsActive());
    // Further frames must not call back a second time.
    runtime.StepFrames(5, kFrame);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayIsOver) {
    Transform* t = NewTransform();
    float value = 0.0f;
    Tweens::Move(t, {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Tweens::Float(
        t, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear);
    // After 0.25 s both tweens are still inside their 0.5 s delay, so the values changed next are
    // the ones they start from.
    runtime.StepFrames(15, kFrame);
    t->SetPosition({4, 0, 0});  // moved by someone else during the delay
    value = 0.5f;
    EXPECT_EQ(t->position().x, 4.0f);
    runtime.StepFrames(45, kFrame);  // 1.0 s: half way through the body
    // Half way from 4 to 10 is 7, and from 0.5 to 1 is 0.75. Start values read at creation would
    // have given 5 and 0.5.
    EXPECT_NEAR(t->position().x, 7.0f, 1e-3f);
    EXPECT_NEAR(value, 0.75f, 1e-3f);
    runtime.StepFrames(30, kFrame);
    EXPECT_EQ(t->position().x, 10.0f);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    Transform* t = NewTransform();
    bool called = false;
    Tweens::Scale(t, 3.0f, 0.0f).OnComplete([&] { called = true; });
    // Even with no duration the callback waits for the update and does not run inside the call
    // that made the tween.
    EXPECT_FALSE(called);
    runtime.Step(kFrame);
    EXPECT_TRUE(called);
    EXPECT_EQ(t->localScale(), glm::vec3(3.0f));
}

TEST_F(TweenTest, DelayedCallRunsOnUnscaledTimeWhileScaledTweensStandStill) {
    Transform* t = NewTransform();
    runtime.SetTimeScale(0.0f);
    int calls = 0;
    // Delayed calls use unscaled time unless told otherwise, while moves use scaled time.
    // SetUpdate(true) puts a tween on the unscaled clock and SetUpdate(false) on the scaled one.
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    Tweens::Move(t, {1, 0, 0}, 0.25f);
    Transform* u = NewTransform("u");
    Tweens::Move(u, {1, 0, 0}, 0.25f).SetUpdate(true);
    // A delayed call switched to scaled time waits for the clock to run.
    int scaled_calls = 0;
    Tweens::DelayedCall(0.1f, [&] { ++scaled_calls; }).SetUpdate(false);
    runtime.StepFrames(29, kFrame);
    EXPECT_EQ(calls, 0);
    runtime.Step(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->position().x, 0.0f);
    EXPECT_EQ(u->position().x, 1.0f);
    EXPECT_EQ(scaled_calls, 0);
    runtime.SetTimeScale(1.0f);
    // Only these 6 frames count for the scaled call. The 30 frames at time scale 0 added nothing
    // to its 0.1 s.
    runtime.StepFrames(6, kFrame);
    EXPECT_EQ(scaled_calls, 1);
}

TEST_F(TweenTest, KillStopsWhereItStandsUnlessAskedToComplete) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each gets the
        // handle and the target and uses the one it needs.
        void (*stop)(Tween&, Transform*);
        bool completes;
    };
    const Case cases[] = {
        {"Kill", [](Tween& tw, Transform*) { tw.Kill(); }, false},
        {"Kill(true)", [](Tween& tw, Transform*) { tw.Kill(true); }, true},
        {"Complete", [](Tween& tw, Transform*) { tw.Complete(); }, true},
        {"KillTweensOf", [](Tween&, Transform* t) { EXPECT_EQ(Tweens::KillTweensOf(t), 1); },
         false},
        {"KillTweensOf(complete)",
         [](Tween&, Transform* t) { EXPECT_EQ(Tweens::KillTweensOf(t, true), 1); }, true},
        {"KillAll", [](Tween&, Transform*) { EXPECT_EQ(Tweens::KillAll(), 1); }, false},
    };
    // Every pass ends with its tween gone, which is why KillAll in the last case finds exactly
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = NewTransform();
        int completions = 0;
        Tween tw = Tweens::Move(t, {8, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completions;
        });
        // Half of the one-second linear move is done, so a plain kill leaves x at 4 and a
        // completing one puts it at 8.
        runtime.StepFrames(30, kFrame);
        c.stop(tw, t);
        const float x = t->position().x;
        EXPECT_EQ(x, c.completes ? 8.0f : 4.0f);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        EXPECT_FALSE(tw.IsActive());
        // A full second more would carry a surviving tween to its end, so an unchanged x and count
        // show that it really stopped.
        runtime.StepFrames(60, kFrame);
        EXPECT_EQ(t->position().x, x);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        tw.Complete();  // finished: no effect
        EXPECT_EQ(completions, c.completes ? 1 : 0);
    }
}

TEST_F(TweenTest, CompletingBeforeTheStartJumpsFromTheCurrentValueToTheEnd) {
    Transform* t = NewTransform();
    t->SetPosition({2, 0, 0});
    bool called = false;
    Tween tw = Tweens::Move(t, {6, 0, 0}, 1.0f).SetDelay(2.0f).OnComplete([&] { called = true; });
    // Only a sixth of a second of the two-second delay has passed, so the tween has not yet read a
    // start value.
    runtime.StepFrames(10, kFrame);
    tw.Complete();
    EXPECT_TRUE(called);
    EXPECT_EQ(t->position().x, 6.0f);
    // A delayed call completed early calls back at once.
    int calls = 0;
    Tween call = Tweens::DelayedCall(5.0f, [&] { ++calls; });
    call.Kill(true);
    EXPECT_EQ(calls, 1);
    // Goes past the 5 s at which the call was first due, to show that it does not run again.
    runtime.Advance(6.0f, kFrame);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, PunchScaleSwingsAroundTheStartAndRewindRestoresIt) {
    Transform* t = NewTransform();
    t->SetLocalScale(glm::vec3(2.0f));
    Tween punch = Tweens::PunchScale(t, glm::vec3(0.5f), 0.25f, 10, 1.0f);
    float highest = 2.0f, lowest = 2.0f;
    // Eight of the fifteen frames keep the punch in mid-swing for the checks below. The top is
    // bounded by the start plus the punch, 2 + 0.5 = 2.5.
    for (int i = 0; i < 8; ++i) {
        runtime.Step(kFrame);
        highest = std::max(highest, t->localScale().x);
        lowest = std::min(lowest, t->localScale().x);
    }
    EXPECT_GT(highest, 2.3f);
    EXPECT_LE(highest, 2.5f + 1e-5f);
    EXPECT_LT(lowest, 1.9f);  // elasticity 1 swings back past the start
    ASSERT_TRUE(punch.IsPlaying());
    EXPECT_NE(t->localScale().x, 2.0f);

    punch.Rewind();
    EXPECT_EQ(t->localScale(), glm::vec3(2.0f));
    // Rewinding keeps the tween alive but paused, so it needs Play to run again.
    EXPECT_TRUE(punch.IsActive());
    EXPECT_FALSE(punch.IsPlaying());
    runtime.StepFrames(30, kFrame);
    EXPECT_EQ(t->localScale(), glm::vec3(2.0f));  // paused

    punch.Play();
    // Playing starts over from zero, so it takes the full 0.25 s, or 15 frames.
    runtime.StepFrames(15, kFrame);
    EXPECT_EQ(t->localScale(), glm::vec3(2.0f));  // ends exactly on the start
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(TweenTest, RewindTweensOfResetsDelaysAndValuesOfThatObjectOnly) {
    Transform* coin = NewTransform("coin");
    Transform* other = NewTransform("other");
    Tweens::PunchScale(coin, glm::vec3(0.5f), 0.25f);
    bool delayed_fired = false;
    Tweens::Scale(coin, 4.0f, 0.1f).SetDelay(0.2f).OnComplete([&] { delayed_fired = true; });
    Tweens::Move(other, {3, 0, 0}, 0.5f);
    // At 0.1 s the punch is in mid-swing while the other scale tween is still in its 0.2 s delay.
    // Both count as rewound.
    runtime.StepFrames(6, kFrame);
    EXPECT_EQ(Tweens::RewindTweensOf(coin), 2);
    EXPECT_EQ(coin->localScale(), glm::vec3(1.0f));
    // This second is long enough for the delayed tween to have run had it not been paused, and it
    // lets the move on the other object finish.
    runtime.StepFrames(60, kFrame);
    EXPECT_EQ(coin->localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(delayed_fired);
    EXPECT_EQ(other->position().x, 3.0f);
    // Rewound tweens wait, paused, until played again or until their target goes.
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    engine::Destroy(coin->gameObject());
    runtime.Step(kFrame);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensOfAGoneTargetStopWithoutCallingBack) {
    GameObject* go = engine::CreateGameObject("doomed");
    Transform* t = go->transform();
    int callbacks = 0;
    float value = 0.0f;
    Tweens::Move(t, {1, 0, 0}, 0.5f).OnComplete([&] { ++callbacks; });
    Tweens::Float(
        go, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
        .OnComplete([&] { ++callbacks; });
    // An owner ties the call to an object's life. Passing null, as further down, counts as an
    // owner already gone, whereas leaving the argument out, as other tests do, lets the call run.
    Tweens::DelayedCall(
        0.5f, [&] { ++callbacks; }, go);
    Tweens::Sequence(go).AppendInterval(0.1f).AppendCallback([&] { ++callbacks; });
    Tweens::Sequence()
        .Append(Tweens::Scale(t, 2.0f, 0.2f))
        .AppendCallback([&] { ++callbacks; })
        .OnComplete([&] { ++callbacks; });
    // Null targets and owners stop at once.
    Tweens::Move(nullptr, {1, 0, 0}, 0.1f).OnComplete([&] { ++callbacks; });
    Tweens::DelayedCall(
        0.1f, [&] { ++callbacks; }, nullptr);
    // At 0.05 s no callback is due yet. The five tweens left are the move, the float, the delayed
    // call and the two sequences; the two with null have been dropped.
    runtime.StepFrames(3, kFrame);
    EXPECT_EQ(Tweens::ActiveCount(), 5);
    // The float stands part way here, so a later write by its setter would show as a difference.
    const float v = value;
    engine::Destroy(go);  // out of play now, freed at the end of the frame
    runtime.Step(kFrame);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(callbacks, 0);
    runtime.StepFrames(60, kFrame);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(value, v);
}

TEST_F(TweenTest, TargetDestroyedByAnEarlierCallbackInTheSamePassIsLeftAlone) {
    GameObject* go = engine::CreateGameObject("doomed");
    go->transform()->SetPosition({1, 0, 0});
    bool later_called = false;
    // Made before the move, so it runs first when both fall due in frame 6. The move must then
    // notice the loss within the same pass.
    Tweens::DelayedCall(0.1f, [&] { engine::Destroy(go); });
    Tweens::Move(go->transform(), {9, 0, 0}, 0.1f).OnComplete([&] { later_called = true; });
    runtime.StepFrames(5, kFrame);
    runtime.Step(kFrame);  // 0.1 s: the call destroys the target, then the move comes up
    EXPECT_FALSE(later_called);
}

TEST_F(TweenTest, RotationTakesTheShortestWayFromTheCurrentRotation) {
    Transform* t = NewTransform();
    const glm::vec3 z(0, 0, 1);
    t->SetRotation(glm::angleAxis(glm::radians(10.0f), z));
    // 270 degrees about z is the same turn as -90: the short way goes through -40.
    Tweens::Rotate(t, glm::angleAxis(glm::radians(270.0f), z), 1.0f).SetEase(Ease::Linear);
    // The short way from 10 to -90 degrees is 100 degrees, and half of it leads to 10 - 50 = -40.
    runtime.StepFrames(30, kFrame);
    EXPECT_NEAR(t->eulerAngles().z, -40.0f, 0.05f);
    runtime.StepFrames(30, kFrame);
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1 and
    // only its size is compared.
    EXPECT_NEAR(glm::abs(glm::dot(t->rotation(), glm::angleAxis(glm::radians(-90.0f), z))), 1.0f,
                1e-6f);

    // The negated quaternion is the same target and takes the same way; Euler degrees too.
    Transform* u = NewTransform("u");
    Tweens::Rotate(u, -glm::angleAxis(glm::radians(60.0f), z), 1.0f).SetEase(Ease::Linear);
    Transform* w = NewTransform("w");
    Tweens::Rotate(w, glm::vec3(0, 0, 60), 1.0f).SetEase(Ease::Linear);
    runtime.StepFrames(30, kFrame);
    // Half of 60 degrees is 30. Interpolating straight to the negated quaternion would go the long
    // way round and miss this value.
    EXPECT_NEAR(u->eulerAngles().z, 30.0f, 0.05f);
    EXPECT_NEAR(w->eulerAngles().z, 30.0f, 0.05f);
}

TEST_F(TweenTest, LocalTweensWorkRelativeToTheParent) {
    Transform* parent = NewTransform("parent");
    parent->SetPosition({10, 0, 0});
    parent->SetLocalScale(glm::vec3(2.0f));
    Transform* child = engine::CreateGameObject("child", parent)->transform();
    Tweens::LocalMove(child, {1, 0, 0}, 0.1f);
    Tweens::LocalRotate(child, glm::vec3(0, 90, 0), 0.1f);
    Transform* other = engine::CreateGameObject("other", parent)->transform();
    // This sibling gets a world-space move, so it must end at world x 1 although its parent stands
    // at 10 and has scale 2.
    Tweens::Move(other, {1, 0, 0}, 0.1f);
    runtime.StepFrames(6, kFrame);
    EXPECT_EQ(child->localPosition(), glm::vec3(1, 0, 0));
    // The local x of 1 is doubled by the parent's scale and shifted by its position: 10 + 2 * 1 =
    // 12.
    EXPECT_NEAR(child->position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(
        glm::abs(glm::dot(child->localRotation(), glm::quat(glm::radians(glm::vec3(0, 90, 0))))),
        1.0f, 1e-6f);
    EXPECT_NEAR(other->position().x, 1.0f, 1e-5f);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringTheUpdate) {
    std::vector<std::string> log;
    // Declared ahead of the callback that captures it by reference, and given its tween only
    // afterwards, so that the callback runs before its victim in the pass.
    Tween victim;
    Tweens::DelayedCall(0.1f, [&] {
        log.push_back("first");
        victim.Kill();
        Tweens::KillAll();  // the rest, itself included
        // Made after KillAll, so it survives. Its zero delay does not let it join the pass already
        // under way.
        Tweens::DelayedCall(0.0f, [&] { log.push_back("spawned"); });
    });
    victim = Tweens::DelayedCall(0.1f, [&] { log.push_back("victim"); });
    Tweens::DelayedCall(0.1f, [&] { log.push_back("third"); });
    runtime.StepFrames(6, kFrame);
    // All three calls are due in frame 6, but the first one stops the other two before their turn.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    runtime.Step(kFrame);  // a tween made during a pass first runs in the next one
    EXPECT_EQ(log, (std::vector<std::string>{"spawned"}));
}

}  // namespace
