/*
 * Drives an Animator through small state tables and compares the poses it writes with values
 * worked out by hand. The fixture builds a chest with a lid; a test sets a trigger or calls Play,
 * advances the runtime in fixed frames and reads the transforms back. Triggers take effect in a
 * later frame, while Play shows its pose at once, so the order of these calls and the number of
 * frames decide each expected value. Several tests copy the chest's table, change it and hand it
 * over with SetController. The track tests need no scene and sample keyframes directly.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/platform/system/log.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using engine::Interpolation;
using engine::Runtime;

// Seconds per frame. Twenty frames make one second, and the lid's half-second swing takes ten.
constexpr float kStep = 0.05f;

// Puts a track together with linear interpolation unless told otherwise. The path is relative to
// the animator's object: empty means that object itself, and a slash leads to a deeper child, as
// in "Model/Top".
AnimationTrack Track(std::string path, AnimatedProperty property,
                     std::vector<engine::Keyframe> keys,
                     Interpolation interpolation = Interpolation::Linear) {
    return {std::move(path), property, interpolation, std::move(keys)};
}

// Angle in degrees of a local rotation about the x axis.
float PitchOf(const glm::quat& q) {
    // The quaternion's angle has no sign, so the sign is taken from x. A turn of -50 degrees has x
    // = -sin 25, which gives 50 times -1. This holds only for turns about the x axis whose w is
    // not negative.
    return glm::degrees(glm::angle(q)) * (q.x < 0 ? -1 : 1);
}

// A chest: Idle; "Clickable" starts a looping sway of the whole chest; "Collect" (from any
// state) swings the lid open about x and holds it.
AnimatorController ChestController() {
    // Tests change this table by index, as transitions[1] and states[2], both of which are the
    // Collect entries. Keep the order when adding to it.
    AnimatorController c;
    c.states.push_back({"Idle", {}, false});
    // The sway runs from x = 0 to x = 1 in one second, so the position's x equals the clip's time
    // in seconds. The final true makes the clip loop.
    c.states.push_back({"Clickable",
                        AnimationClip{{Track("", AnimatedProperty::LocalPosition,
                                             {{0.0f, {0, 0, 0}}, {1.0f, {1, 0, 0}}})}},
                        true});
    c.states.push_back({"Collect",
                        AnimationClip{{Track("Lid", AnimatedProperty::LocalEulerAngles,
                                             {{0.0f, {0, 0, 0}}, {0.5f, {-100, 0, 0}}})}},
                        false});
    // A transition is written as from, to, trigger.
    c.transitions.push_back({"Idle", "Clickable", "Clickable"});
    // An empty from matches any state. An empty trigger, used in later tests, means that the
    // transition is taken when the clip ends.
    c.transitions.push_back({"", "Collect", "Collect"});
    c.defaultState = "Idle";
    return c;
}

// Holds the runtime and a chest whose Animator starts in Idle. The object pointers refer to
// objects in the runtime's scene, and the fixture does not delete them.
class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        chest = engine::CreateGameObject("Chest");
        // Both positions are set before the Animator is added. They are the rest pose the tests
        // expect back, and they differ from the clips' first keys so that the two cannot be
        // confused.
        chest->transform()->SetLocalPosition({0, 5, 0});
        lid = engine::CreateGameObject("Lid", chest->transform());
        lid->transform()->SetLocalPosition({0, 0.5f, -0.5f});
        animator = chest->AddComponent<Animator>(ChestController());
    }
    void Steps(int n) { runtime.StepFrames(n, kStep); }

    Runtime runtime;
    GameObject* chest;
    GameObject* lid;
    Animator* animator;
};

TEST_F(AnimatorTest, TriggerMovesTheStateOnTheNextUpdateAndIsConsumed) {
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetTrigger("Clickable");
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("Clickable"));
    Steps(1);
    EXPECT_EQ(animator->currentState(), "Clickable");
    EXPECT_FALSE(animator->IsTriggerSet("Clickable"));
    // The chest is in Clickable here, so this goes through the transition that has no from state.
    animator->SetTrigger("Collect");
    Steps(1);
    EXPECT_EQ(animator->currentState(), "Collect");
}

TEST_F(AnimatorTest, ClipShowsThePoseOfItsTimeOnTheSimulatedClock) {
    animator->SetTrigger("Collect");
    // The frame that takes the trigger already plays the clip, so 5 x 0.05 = 0.25 s have passed,
    // and half of -100 degrees is -50.
    Steps(5);  // 0.25 s into the half-second swing
    EXPECT_NEAR(PitchOf(lid->transform()->localRotation()), -50.0f, 1e-3f);
    // The clip turns the lid but has no position track for it, so its position must be untouched.
    EXPECT_EQ(lid->transform()->localPosition(), glm::vec3(0, 0.5f, -0.5f));
    Steps(20);
    EXPECT_NEAR(PitchOf(lid->transform()->localRotation()), -100.0f, 1e-3f) << "held open";
    EXPECT_EQ(animator->currentState(), "Collect");
}

TEST_F(AnimatorTest, TimeRunsOnTheScaledClock) {
    runtime.SetTimeScale(0.5f);
    animator->SetTrigger("Collect");
    // Five frames are 0.25 s of real time but 0.125 s at half scale, a quarter of the swing, hence
    // -25 degrees.
    Steps(5);
    EXPECT_NEAR(PitchOf(lid->transform()->localRotation()), -25.0f, 1e-3f);
}

TEST_F(AnimatorTest, LoopingClipWraps) {
    animator->SetTrigger("Clickable");
    Steps(5);
    EXPECT_NEAR(chest->transform()->localPosition().x, 0.25f, 1e-4f);
    // Only the pose wraps: 1.25 s into a one-second loop shows x = 0.25 again, while stateTime
    // keeps counting and reads 1.25.
    Steps(20);  // 1.25 s
    EXPECT_NEAR(chest->transform()->localPosition().x, 0.25f, 1e-4f);
    EXPECT_NEAR(animator->stateTime(), 1.25f, 1e-4f);
}

TEST_F(AnimatorTest, StateWithoutTrackRestoresTheRestPoseOfWhatOthersAnimated) {
    animator->SetTrigger("Clickable");
    // Seven frames put the chest at x = 0.35, clearly away from rest before the state changes.
    Steps(7);
    ASSERT_GT(chest->transform()->localPosition().x, 0.3f);
    animator->SetTrigger("Collect");
    Steps(1);
    // Collect has no track for the chest itself, so the position Clickable had been driving
    // returns to the rest value, y = 5 included.
    EXPECT_EQ(chest->transform()->localPosition(), glm::vec3(0, 5, 0));
}

TEST_F(AnimatorTest, FinishedPoseIsNoLongerWrittenSoOthersMayMoveTheObject) {
    animator->SetTrigger("Collect");
    // One second is twice the length of the swing, so the clip is long over when the test moves
    // the objects itself.
    Steps(20);
    chest->transform()->SetLocalPosition({3, 1, 0});  // gravity lowering the chest, say
    lid->transform()->SetLocalEulerAngles({-90, 0, 0});
    // Five more frames would undo both changes if the Animator still wrote the held lid pose or
    // the chest's rest position.
    Steps(5);
    EXPECT_EQ(chest->transform()->localPosition(), glm::vec3(3, 1, 0));
    EXPECT_NEAR(PitchOf(lid->transform()->localRotation()), -90.0f, 1e-3f);
}

TEST_F(AnimatorTest, TriggerWithoutTransitionFromTheCurrentStateWaitsUntilConsumedOrReset) {
    AnimatorController c = ChestController();
    // This turns the transition from any state into one that starts in Clickable, so Idle has no
    // way to use the Collect trigger.
    c.transitions[1].from = "Clickable";  // collect only from the clickable chest
    animator->SetController(c);
    animator->SetTrigger("Collect");
    Steps(10);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("Collect"));
    animator->SetTrigger("Clickable");
    // Both triggers are set now, but a frame takes only one transition here: first Idle to
    // Clickable, and in the next frame the waiting Collect.
    Steps(1);
    EXPECT_EQ(animator->currentState(), "Clickable");
    Steps(1);
    EXPECT_EQ(animator->currentState(), "Collect");
    EXPECT_FALSE(animator->IsTriggerSet("Collect"));

    animator->Play("Idle");
    animator->SetTrigger("Clickable");
    // The trigger is withdrawn before any frame has seen it, so Idle must stay although it has a
    // matching transition.
    animator->ResetTrigger("Clickable");
    Steps(2);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, NewTableMidClipKeepsTheRestPose) {
    animator->SetTrigger("Clickable");
    Steps(7);
    // The chest stands at x = 0.35 at this moment. If the new table took that as the rest pose,
    // the chest would stay displaced instead of returning to (0, 5, 0).
    animator->SetController(ChestController());
    EXPECT_EQ(animator->currentState(), "Idle");
    Steps(1);
    EXPECT_EQ(chest->transform()->localPosition(), glm::vec3(0, 5, 0));
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
    animator->SetTrigger("Collect");
    Steps(4);
    animator->SetTrigger("Collect");
    Steps(1);
    // Four frames and one more make 0.25 s. A restart in the last frame would have given 0.05.
    EXPECT_NEAR(animator->stateTime(), 0.25f, 1e-4f);
    EXPECT_TRUE(animator->IsTriggerSet("Collect")) << "nothing consumed it";
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndRefusesUnknownStates) {
    EXPECT_TRUE(animator->Play("Clickable"));
    EXPECT_EQ(animator->currentState(), "Clickable");
    // No frame has run since Play, so the jump itself must have written the clip's first key over
    // the rest position (0, 5, 0).
    EXPECT_EQ(chest->transform()->localPosition(), glm::vec3(0, 0, 0)) << "first pose shown";
    EXPECT_FALSE(animator->Play("Dance"));
    EXPECT_EQ(animator->currentState(), "Clickable");
}

TEST_F(AnimatorTest, CrossFadeBlendsFromThePoseOfTheMoment) {
    AnimatorController c = ChestController();
    c.transitions[1].duration = 0.2f;
    // A single key holds scale 2 for the whole state, so any value in between comes from the blend
    // and not from the clip.
    c.states[2].clip.tracks.push_back(Track("", AnimatedProperty::LocalScale, {{0.0f, {2, 2, 2}}}));
    animator->SetController(c);
    animator->SetTrigger("Collect");
    Steps(2);  // 0.1 s of 0.2: halfway from scale 1 to 2
    EXPECT_NEAR(chest->transform()->localScale().x, 1.5f, 1e-4f);
    // Six frames are 0.3 s, past the 0.2 s fade, so only the target pose is left.
    Steps(4);
    EXPECT_NEAR(chest->transform()->localScale().x, 2.0f, 1e-4f);
}

TEST_F(AnimatorTest, ClipEndTransitionCarriesTheFrameRemainder) {
    AnimatorController c = ChestController();
    c.states.push_back({"Opened",
                        AnimationClip{{Track("Lid", AnimatedProperty::LocalPosition,
                                             {{0, {0, 0, 0}}, {1, {0, 1, 0}}})}},
                        false});
    c.transitions.push_back({"Collect", "Opened", ""});
    animator->SetController(c);
    animator->SetTrigger("Collect");
    // The empty trigger takes the transition in the same frame in which the swing ends, without
    // waiting for another one.
    Steps(10);  // 0.5 s: the swing just ended
    EXPECT_EQ(animator->currentState(), "Opened");
    Steps(2);
    // Time in the new state counts from the end of the swing: two frames make 0.1 s, and the lid
    // rises one unit per second, so y is 0.1.
    EXPECT_NEAR(animator->stateTime(), 0.1f, 1e-4f);
    EXPECT_NEAR(lid->transform()->localPosition().y, 0.1f, 1e-4f);
    EXPECT_NEAR(PitchOf(lid->transform()->localRotation()), 0.0f, 1e-3f)
        << "the lid's rotation goes back to rest where no track drives it";
}

// The animator's own speed multiplies every state's, also past a clip's end into the next state.
TEST_F(AnimatorTest, SpeedFactorPlaysEveryStateFaster) {
    AnimatorController c = ChestController();
    c.states.push_back({"Opened",
                        AnimationClip{{Track("Lid", AnimatedProperty::LocalPosition,
                                             {{0, {0, 0, 0}}, {1, {0, 1, 0}}})}},
                        false});
    c.transitions.push_back({"Collect", "Opened", ""});
    animator->SetController(c);
    animator->SetSpeed(2.0f);
    animator->SetTrigger("Collect");
    // At double speed two frames play 0.2 s of the half-second swing, which is 0.4 of -100
    // degrees.
    Steps(2);  // 0.1 s: 0.2 s of the swing
    EXPECT_NEAR(PitchOf(lid->transform()->localRotation()), -40.0f, 1e-3f);
    // Eight frames at double speed are 0.8 s of clip time. The swing uses 0.5 of it and leaves 0.3
    // for the next state.
    Steps(6);  // 0.4 s: the swing ended at 0.25 s, the next clip has played 0.15 s at 2x
    EXPECT_EQ(animator->currentState(), "Opened");
    EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-4f);
    EXPECT_NEAR(lid->transform()->localPosition().y, 0.3f, 1e-4f);
    // A new speed applies only to time still to come: stateTime stays at 0.3 and two frames add
    // 0.1.
    animator->SetSpeed(1.0f);
    Steps(2);
    EXPECT_NEAR(animator->stateTime(), 0.4f, 1e-4f) << "back to the recorded pace";
}

TEST_F(AnimatorTest, PlayFromALaterMomentShowsThatPoseAtOnce) {
    ASSERT_TRUE(animator->Play("Collect", 0.25f));
    EXPECT_NEAR(PitchOf(lid->transform()->localRotation()), -50.0f, 1e-3f);
    // Playback goes on from the given moment, so one frame leads from 0.25 to 0.3.
    Steps(1);
    EXPECT_NEAR(animator->stateTime(), 0.3f, 1e-4f);
    ASSERT_TRUE(animator->Play("Collect", 2.0f)) << "past a one-shot clip's end: its last pose";
    EXPECT_NEAR(PitchOf(lid->transform()->localRotation()), -100.0f, 1e-3f);
}

TEST_F(AnimatorTest, BadTableEntriesAndUnknownTriggersAreLoggedAndLeftOut) {
    // The capture has to be in place before SetController, since the bad entries are logged during
    // that call.
    engine::ScopedLogCapture log;
    AnimatorController c = ChestController();
    c.transitions.push_back({"Idle", "Nowhere", "Go"});
    c.defaultState = "Missing";
    animator->SetController(c);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_TRUE(log.Contains("Missing"));
    EXPECT_EQ(animator->currentState(), "Idle") << "the first state stands in";
    // The only transition that used this trigger led to an unknown state and was dropped, so the
    // trigger is unknown as well.
    animator->SetTrigger("Go");
    EXPECT_FALSE(animator->IsTriggerSet("Go"));
    EXPECT_TRUE(log.Contains("'Go'"));
    Steps(2);
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, TargetThatAppearsLaterIsAnimatedOnceItExists) {
    GameObject* box = engine::CreateGameObject("Box");
    AnimatorController c;
    // The table names neither a default state nor a transition, so its first state plays from the
    // start.
    c.states.push_back({"Spin",
                        AnimationClip{{Track("Model/Top", AnimatedProperty::LocalPosition,
                                             {{0, {0, 0, 0}}, {1, {0, 2, 0}}})}},
                        false});
    auto* a = box->AddComponent<Animator>(c);
    Steps(2);
    GameObject* model = engine::CreateGameObject("Model", box->transform());
    GameObject* top = engine::CreateGameObject("Top", model->transform());
    Steps(2);
    // The clip's time ran while the target was absent: four frames are 0.2 s, and at two units per
    // second y is 0.4. Counting only from the target's appearance would give 0.2.
    EXPECT_NEAR(top->transform()->localPosition().y, 0.4f, 1e-4f);
    EXPECT_EQ(a->currentState(), "Spin");
}

// A die tumbling through a half turn about y: keys 170° and 190° (= -170°) apart by 20°.
glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

// Degrees between two rotations (good to about 0.05 degrees: acos near 1).
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // The absolute value treats q and -q as the same rotation. The limit of 1 is needed because
    // rounding can push the dot product slightly above it, where acos returns NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// Fills the key's separate rotation field, which SampleRotation reads; the brace-written keys
// elsewhere fill the vector value instead.
engine::Keyframe RotationKey(float time, glm::quat rotation) {
    engine::Keyframe k;
    k.time = time;
    k.rotation = rotation;
    return k;
}

TEST(RotationTrack, CrossingAHalfTurnTakesTheShortWay) {
    struct Case {
        const char* label;
        glm::quat from, to;
        glm::quat middle;
    };
    const Case cases[] = {
        {"170 to -170 degrees passes 180, not 0", Yaw(170), Yaw(-170), Yaw(180)},
        {"-170 to 170 the same way back", Yaw(-170), Yaw(170), Yaw(180)},
        // q and -q are one rotation; a recorder may store either.
        {"keys of opposite sign", Yaw(10), -Yaw(30), Yaw(20)},
        {"a tumble about a tilted axis",
         glm::angleAxis(glm::radians(175.0f), glm::normalize(glm::vec3(1, 1, 0))),
         glm::angleAxis(glm::radians(-175.0f), glm::normalize(glm::vec3(1, 1, 0))),
         glm::angleAxis(glm::radians(180.0f), glm::normalize(glm::vec3(1, 1, 0)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AnimationTrack track = Track("", AnimatedProperty::LocalRotation,
                                     {RotationKey(0.0f, c.from), RotationKey(1.0f, c.to)});
        EXPECT_LT(AngleBetween(track.SampleRotation(0.5f), c.middle), 0.1f);
        // This is an upper limit. The first three cases turn 20 degrees, so a quarter is 5; the
        // tilted one turns 10, so a quarter is 2.5. Going the long way round would be 85 degrees
        // off or more.
        EXPECT_LT(AngleBetween(track.SampleRotation(0.25f), c.from), 5.0f + 0.1f)
            << "a quarter of the way is a quarter of the 20 degrees";
        // Times before the first key or after the last give that key's rotation, with no
        // extrapolation.
        EXPECT_LT(AngleBetween(track.SampleRotation(-1.0f), c.from), 0.1f);
        EXPECT_LT(AngleBetween(track.SampleRotation(2.0f), c.to), 0.1f);
    }
    // The same two poses as Euler keys turn 340 degrees the long way round.
    AnimationTrack euler =
        Track("", AnimatedProperty::LocalEulerAngles, {{0.0f, {0, 170, 0}}, {1.0f, {0, -170, 0}}});
    // Euler values are interpolated as plain numbers, so the middle of 170 and -170 is 0 and not
    // 180.
    EXPECT_NEAR(euler.Sample(0.5f).y, 0.0f, 1e-4f);
    // A track without keys gives the identity rotation; glm's constructor takes w first.
    EXPECT_EQ(Track("", AnimatedProperty::LocalRotation, {}).SampleRotation(1.0f),
              glm::quat(1, 0, 0, 0));
}

TEST_F(AnimatorTest, RotationAndEulerTracksOfOneObjectShareItsRotation) {
    AnimatorController c = ChestController();
    c.states.push_back(
        {"Tumble",
         AnimationClip{{Track("Lid", AnimatedProperty::LocalRotation,
                              {RotationKey(0.0f, Yaw(170)), RotationKey(1.0f, Yaw(-170))})}},
         false});
    animator->SetController(c);
    ASSERT_TRUE(animator->Play("Tumble"));
    Steps(10);  // 0.5 s
    EXPECT_LT(AngleBetween(lid->transform()->localRotation(), Yaw(180)), 0.1f);
    // The lid's Euler state takes over the same rotation: one writer, no tug of war.
    ASSERT_TRUE(animator->Play("Collect"));
    // Ten frames finish the swing. The result must be the Euler clip's last key alone, with
    // nothing of the tumble's 180 degrees left in it.
    Steps(10);
    EXPECT_NEAR(PitchOf(lid->transform()->localRotation()), -100.0f, 1e-2f);
    ASSERT_TRUE(animator->Play("Idle"));
    // Idle has no tracks, and the rest rotation is checked after a frame has run.
    Steps(1);
    EXPECT_LT(AngleBetween(lid->transform()->localRotation(), glm::quat(1, 0, 0, 0)), 0.1f)
        << "back to the rest rotation where no track drives it";
}

// One row of the table below. The label also becomes part of the test's name, so it must be unique
// and made of letters, digits or underscores.
struct SampleCase {
    const char* label;
    Interpolation interpolation;
    std::vector<engine::Keyframe> keys;
    float time;
    float expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as SampleCase.
// Without it a failure would print the row as raw bytes.
void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.label;
}

class TrackSampleTest : public ::testing::TestWithParam<SampleCase> {};

TEST_P(TrackSampleTest, SamplesBetweenAndBeyondKeys) {
    const SampleCase& c = GetParam();
    AnimationTrack track = Track("", AnimatedProperty::LocalPosition, c.keys, c.interpolation);
    EXPECT_NEAR(track.Sample(c.time).x, c.expected, 1e-5f);
}

// Rises by 8 over two seconds and does not start at time 0, so mistaking absolute time for time
// since the first key shows up in the results.
const std::vector<engine::Keyframe> kRamp = {{1.0f, {0, 0, 0}}, {3.0f, {8, 0, 0}}};

// At 1.5 s the ramp is a quarter done: linear gives 0.25 x 8 = 2, and smooth gives 3 x 0.25² - 2 x
// 0.25³ = 0.15625, times 8 = 1.25. The unsorted keys only give 1 at 0.5 s if they are put in time
// order first, halfway from 2 at 0 s to 0 at 1 s. An empty track samples as zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackSampleTest,
    ::testing::Values(SampleCase{"beforeFirst", Interpolation::Linear, kRamp, 0.0f, 0.0f},
                      SampleCase{"afterLast", Interpolation::Linear, kRamp, 9.0f, 8.0f},
                      SampleCase{"linearQuarter", Interpolation::Linear, kRamp, 1.5f, 2.0f},
                      SampleCase{"smoothQuarter", Interpolation::Smooth, kRamp, 1.5f, 1.25f},
                      SampleCase{"smoothMiddle", Interpolation::Smooth, kRamp, 2.0f, 4.0f},
                      SampleCase{"unsortedKeys",
                                 Interpolation::Linear,
                                 {{3.0f, {8, 0, 0}}, {0.0f, {2, 0, 0}}, {1.0f, {0, 0, 0}}},
                                 0.5f,
                                 1.0f},
                      SampleCase{
                          "singleKey", Interpolation::Linear, {{2.0f, {5, 0, 0}}}, 0.0f, 5.0f},
                      SampleCase{"noKeys", Interpolation::Linear, {}, 1.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
