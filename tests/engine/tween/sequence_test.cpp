/*
 * Drives sequences through a real runtime and checks both the animated values and the frame in
 * which each callback ran. Tests build a timeline from tweens, intervals and callbacks, step a
 * fixed number of frames, then compare positions and the event log. Since a frame is a sixtieth of
 * a second, a time on the timeline turns into a frame number by multiplying by 60. Later tests
 * cover nesting, killing, rewinding, and targets that disappear while a sequence runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Ease;
using engine::Runtime;
using engine::Sequence;
using engine::Transform;
using engine::Tween;
namespace Tweens = engine::Tweens;

// Fifteen frames make 0.25 s and thirty make 0.5 s, which is why the tests step in such counts.
constexpr float kStep = 1.0f / 60.0f;

// Steps frame by frame and notes in which frame each logged event happened.
class SequenceTest : public ::testing::Test {
  protected:
    Transform* NewTransform(const char* name = "t") {
        return engine::CreateGameObject(name)->transform();
    }
    std::function<void()> Note(std::string what) {
        // The label is copied into the callback, but the frame is read through the fixture when
        // the callback runs, so the log holds the time of the call and not of its creation.
        return [this, what] { events.emplace_back(what, frame); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so callbacks in the first step log frame 1. The count runs
            // on across several calls within one test.
            ++frame;
            runtime.Step(kStep);
        }
    }
    // The test framework builds a new fixture for each test, so no tween, frame count or event
    // carries over.
    Runtime runtime;
    int frame = 0;
    std::vector<std::pair<std::string, int>> events;
};

TEST_F(SequenceTest, StepsAndCallbacksRunAtTheirTimesAndEachMoveStartsWhereTheLastEnded) {
    Transform* t = NewTransform();
    Sequence seq = Tweens::Sequence();
    // The timeline is A and the scale from 0 to 0.5 s, B from 0.5 to 1.0 s, then an interval up to
    // 1.25 s where the last callback sits. The inserted callback at 0.25 s does not lengthen it.
    seq.Append(Tweens::Move(t, {2, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Note("A")))
        .Join(Tweens::Scale(t, 3.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Move(t, {2, 4, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Note("B")))
        .AppendInterval(0.25f)
        .AppendCallback(Note("last callback"))
        .InsertCallback(0.25f, Note("quarter"))
        .OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);

    // 0.25 s is half of the first step: x goes from 0 to 2 and stands at 1, the scale goes from 1
    // to 3 and stands at 2.
    Frames(15);
    EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(t->localScale().x, 2.0f, 1e-4f);
    Frames(30);  // 0.75 s: half way through B, which began at A's end
    EXPECT_NEAR(t->position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(t->position().y, 2.0f, 1e-4f);
    EXPECT_EQ(t->localScale(), glm::vec3(3.0f));
    // This reaches frame 85, ten past the end, so a callback that fired twice would show in the
    // log.
    Frames(40);
    EXPECT_EQ(t->position(), glm::vec3(2, 4, 0));
    const std::vector<std::pair<std::string, int>> expected = {
        {"quarter", 15}, {"A", 30}, {"B", 60}, {"last callback", 75}, {"sequence", 75}};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, DelaysOfTheSequenceAndOfNestedTweensShiftTheTimeline) {
    Transform* t = NewTransform();
    Sequence seq = Tweens::Sequence();
    seq.SetDelay(0.5f)
        .Append(Tweens::Move(t, {1, 0, 0}, 0.25f).SetDelay(0.25f).OnComplete(Note("move")))
        .AppendCallback(Note("after"));
    // The nested delay counts towards the length, 0.25 + 0.25 = 0.5 s, but the sequence's own
    // delay does not. The end therefore comes at 0.5 + 0.5 = 1.0 s, frame 60.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    Frames(60);
    const std::vector<std::pair<std::string, int>> expected = {{"move", 60}, {"after", 60}};
    EXPECT_EQ(events, expected);
}

TEST_F(SequenceTest, SequencesNestInSequences) {
    Transform* t = NewTransform();
    Sequence inner = Tweens::Sequence();
    // Both inner moves take 0.25 s, so the inner sequence fills 0.25 to 0.75 s of the outer one.
    inner.Append(Tweens::Move(t, {1, 0, 0}, 0.25f)).Append(Tweens::Move(t, {1, 1, 0}, 0.25f));
    Sequence outer = Tweens::Sequence();
    outer.AppendInterval(0.25f)
        .Append(inner)
        .Append(Tweens::Move(t, {0, 1, 0}, 0.25f).SetEase(Ease::Linear))
        .OnComplete(Note("outer"));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.0f);
    // Frame 44 is 11 / 15 s. The second inner move began at 0.5 s, so 14 of its 15 frames are done
    // and OutQuad gives 1 - (1/15)^2.
    Frames(44);
    EXPECT_NEAR(t->position().y, 1.0f - 1.0f / 225.0f, 1e-4f);  // OutQuad at 14/15
    Frames(1);  // 0.75 s: the inner sequence ends and the last move begins from its end
    EXPECT_NEAR(t->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t->position().y, 1.0f, 1e-6f);
    Frames(7);
    EXPECT_NEAR(t->position().x, 1.0f - 7.0f / 15.0f, 1e-4f);
    Frames(8);
    EXPECT_EQ(t->position(), glm::vec3(0, 1, 0));
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"outer", 60}}));
}

TEST_F(SequenceTest, EmptyOrInstantSequenceCompletesOnItsFirstUpdate) {
    Tweens::Sequence().AppendCallback(Note("callback")).OnComplete(Note("done"));
    Tweens::Sequence().OnComplete(Note("empty"));
    Frames(1);
    // All three land in frame 1. Within a sequence the step callback comes before the completion,
    // and the sequences run in the order they were made.
    const std::vector<std::pair<std::string, int>> expected = {
        {"callback", 1}, {"done", 1}, {"empty", 1}};
    EXPECT_EQ(events, expected);
}

TEST_F(SequenceTest, KillLeavesValuesWhereTheyStandAndCompleteJumpsToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "kill");
        // Both passes share the fixture, so the log is emptied here, while the frame count goes on
        // and has to be read again as killed_at.
        events.clear();
        Transform* t = NewTransform();
        Tween first = Tweens::Rotate(t, glm::vec3(0, 0, 40), 0.5f).SetEase(Ease::Linear);
        Sequence seq = Tweens::Sequence();
        seq.Append(first)
            .Append(Tweens::Rotate(t, glm::vec3(0, 0, -20), 0.5f))
            .Append(Tweens::Move(t, {0, 3, 0}, 0.5f).OnComplete(Note("nested")))
            .InsertCallback(1.2f, Note("callback"))
            .OnComplete(Note("sequence"));
        // Half of the first rotation is done, so z stands at 20 of 40 degrees. The other steps
        // have not begun.
        Frames(15);
        const int killed_at = frame;
        EXPECT_TRUE(first.IsActive());
        seq.Kill(complete);
        EXPECT_FALSE(seq.IsActive());
        EXPECT_FALSE(first.IsActive());
        if (complete) {
            EXPECT_NEAR(t->eulerAngles().z, -20.0f, 0.01f);
            EXPECT_EQ(t->position(), glm::vec3(0, 3, 0));
            // Nested callbacks are skipped; the sequence's own one runs.
            EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"sequence", killed_at}}));
        } else {
            EXPECT_NEAR(t->eulerAngles().z, 20.0f, 0.05f);
            EXPECT_EQ(t->position(), glm::vec3(0, 0, 0));
            EXPECT_TRUE(events.empty());
        }
        const glm::quat rotation = t->rotation();
        // Two seconds is longer than the whole 1.5 s timeline, so anything still alive would move
        // the transform or log an event.
        Frames(120);
        EXPECT_EQ(t->rotation(), rotation);
        EXPECT_EQ(events.size(), complete ? 1u : 0u);
    }
}

TEST_F(SequenceTest, RewindPutsBackTheFirstStartValuesAndReplaysTheSame) {
    Transform* t = NewTransform();
    t->SetPosition({1, 1, 1});
    Sequence seq = Tweens::Sequence();
    seq.Append(Tweens::Move(t, {5, 1, 1}, 0.5f))
        .Append(Tweens::Move(t, {5, 9, 1}, 0.5f))
        .AppendCallback(Note("end"));
    // At 0.75 s the first move is over and the second is half way, so the rewind has to undo both.
    Frames(45);
    seq.Rewind();
    EXPECT_EQ(t->position(), glm::vec3(1, 1, 1));
    EXPECT_FALSE(seq.IsPlaying());
    Frames(30);
    EXPECT_EQ(t->position(), glm::vec3(1, 1, 1));
    t->SetPosition({0, 0, 0});  // start values stay the ones first captured
    seq.Play();
    Frames(45);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(t->position().y, 7.0f, 1e-4f);  // OutQuad at half way: 1 + 8 * 0.75
    Frames(15);
    EXPECT_EQ(t->position(), glm::vec3(5, 9, 1));
    // The frames add up to 45 + 30 + 45 + 15 = 135. The first run was stopped before its end at
    // 1.0 s, so the callback appears once.
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"end", 135}}));
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    Transform* t = NewTransform();
    Tween nested = Tweens::Move(t, {1, 0, 0}, 0.5f).OnComplete(Note("nested"));
    Sequence seq = Tweens::Sequence();
    seq.AppendInterval(0.5f).Append(nested);
    // Once appended, the tween ignores its own handle: none of these three calls pauses, ends or
    // finishes it.
    nested.Pause();
    nested.Kill();
    nested.Complete();
    EXPECT_TRUE(nested.IsActive());
    Frames(29);
    EXPECT_EQ(t->position().x, 0.0f);  // the manager does not run it early
    seq.Pause();
    Frames(30);
    EXPECT_EQ(t->position().x, 0.0f);
    seq.Play();
    // With the 29 frames before the pause this makes 60 played frames, or 1.0 s. The 30 paused
    // ones only shift the logged frame to 90.
    Frames(31);
    EXPECT_EQ(t->position().x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"nested", 90}}));
    EXPECT_FALSE(nested.IsActive());

    // A tween already running cannot be taken into a sequence; it goes on by itself.
    Transform* u = NewTransform("u");
    Tween running = Tweens::Move(u, {2, 0, 0}, 0.5f);
    Frames(1);
    Sequence late = Tweens::Sequence();
    late.Append(running).AppendCallback(Note("late"));
    // The refused tween adds no length, and the callback after it sits at time 0.
    EXPECT_FLOAT_EQ(late.Duration(), 0.0f);
    Frames(30);
    EXPECT_EQ(u->position().x, 2.0f);
    // A sequence cannot be nested in itself.
    Sequence self = Tweens::Sequence();
    self.Append(self);
    EXPECT_FLOAT_EQ(self.Duration(), 0.0f);
}

TEST_F(SequenceTest, CallbackMayKillItsOwnSequenceMidPass) {
    Transform* t = NewTransform();
    Sequence seq = Tweens::Sequence();
    // The callback holds the handle by reference and kills the sequence while it is being updated.
    // The second callback at the same time was inserted later, so it must not run any more, and
    // the move stops short of its end.
    seq.InsertCallback(0.25f, [&] { seq.Kill(); })
        .InsertCallback(0.25f, Note("same time"))
        .Insert(0.0f, Tweens::Move(t, {1, 0, 0}, 1.0f))
        .OnComplete(Note("sequence"));
    Frames(60);
    EXPECT_TRUE(events.empty());
    EXPECT_LT(t->position().x, 1.0f);
}

TEST_F(SequenceTest, KillTweensOfReachesIntoSequences) {
    Transform* floor = NewTransform("floor");
    Transform* other = NewTransform("other");
    Sequence shake = Tweens::Sequence();
    shake.AppendInterval(0.1f)
        .Append(Tweens::Rotate(floor, glm::vec3(0, 0, 5), 0.2f))
        .OnComplete(Note("shake"));
    Tweens::Move(other, {1, 0, 0}, 0.2f);
    // The rotation is still ahead on the timeline, yet its target is enough to find the sequence.
    // The count is 1 for the whole sequence, and the tween on the other object is not touched.
    EXPECT_EQ(Tweens::KillTweensOf(floor), 1);
    EXPECT_FALSE(shake.IsActive());
    Frames(30);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(other->position().x, 1.0f);
}

TEST_F(SequenceTest, OnlySequenceStepsAheadKeepItAliveWhenTargetsGo) {
    // A step that has finished may lose its target (a block destroys itself on landing).
    engine::GameObject* block = engine::CreateGameObject("block");
    Transform* t = NewTransform();
    Sequence seq = Tweens::Sequence();
    seq.Append(Tweens::Move(block->transform(), {1, 0, 0}, 0.1f).OnComplete([&] {
           engine::Destroy(block);
       }))
        .Append(Tweens::Move(t, {3, 0, 0}, 0.1f))
        .OnComplete(Note("done"));
    // The first step ends in frame 6 and destroys its target. The second needs six more frames, so
    // the sequence completes in frame 12.
    Frames(12);
    EXPECT_EQ(t->position().x, 3.0f);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, int>>{{"done", 12}}));
}

}  // namespace
