// The throw on the simulated clock, with the shipped designer values and recordings: the throw
// window, the box, the flight into the tray, a throw cut short by the next one, the faces each
// die shows and how it ends up turned, the used look.
#include "game/dice/dice_box_throw.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/platform/system/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "game/core/assets_configuration.h"
#include "game/core/game_state.h"
#include "game/core/bus.h"
#include "game/dice/dice.h"
#include "game/dice/dice_box_anim.h"
#include "game/dice/dice_sides.h"
#include "game/dice/dice_world.h"
#include "game/level/tower.h"

namespace {

using game::BlockColor;
using game::BlockData;
using game::BlockShape;

// Changes take effect on a frame, so the tests look one step before and one step after an event's
// time instead of exactly at it.
constexpr float kStep = test_support::DiceWorld::kStep;

float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same turn, hence the absolute value. The clamp to 1
    // keeps a rounding excess from making acos return NaN. For a quarter turn against no turn the
    // dot product is 0.7071, acos gives 45 degrees, and doubling gives 90.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class DiceBoxThrowTest : public test_support::DiceWorld {
  protected:
    game::Dice* Die(int i) { return thrower->dices.at(i).get(); }
    glm::vec3 BoxAt() { return thrower->diceBoxTR->position(); }
    // The side a die shows its viewer in the tray, and how squarely.
    int SideFacingTheCamera(game::Dice* die, float* alignment) {
        // The camera looks along its forward axis, so the opposite direction points from the dice
        // back to the viewer. The world rotation is used because this direction is in world space
        // too.
        glm::vec3 toViewer = -diceCamera->transform()->forward();
        return game::TopSide(die->transform()->rotation(), toViewer, alignment);
    }
    // The recording the last throw plays.
    const game::DiceAnimData& Playing() {
        // The recording is found through the animator's current state, so the tests need not know
        // which one was picked. Call this after Throw.
        for (const game::DiceAnimData& d : thrower->AllAnimationData)
            if (thrower->diceAnimator->IsInState(d.AnimationStateName)) return d;
        // The failure is recorded without stopping the test, and the first recording is returned
        // so that the caller still has a valid reference.
        ADD_FAILURE() << "no recording plays";
        return thrower->AllAnimationData.at(0);
    }
    // When the last throw of `count` dice opens the taps: the box in, every face shown. A
    // level's first throw plays its recording from `skip` seconds on, `speed` times faster.
    float TapsOpenAt(int count, float speed = 1.0f, float skip = 0.0f) {
        // The maximum is taken in the recording's own time, which starts at skip, then turned into
        // seconds since the throw. With a box time of 0.3, faces shown at 0.9 and 1.1, skip 0.2
        // and speed 2, the latest moment is 1.1 and the result is (1.1 - 0.2) / 2 = 0.45.
        float at = skip + thrower->DiceBoxAnimTime;
        for (int i = 0; i < count; ++i) at = std::max(at, Playing().faceShownAt.at(i));
        return (at - skip) / speed;
    }
    float LevelStartFlightAt() {
        // The flight's delay is a moment of the recording, so the skipped part is taken off and
        // the rest is shortened by the speed. A delay of 2.0 with skip 0.4 and speed 1.6 gives a
        // flight at 1.0 s.
        return (thrower->animToTopDelay - thrower->levelStartSkip) / thrower->levelStartSpeed;
    }
    // A new level's tower: its first throw is the level's start.
    void TowerReady() {
        // The tests need just the message, so the tower reference is left empty. Send it before
        // the throw that is to count as the level's first.
        game::Bus<game::Message::OnTowerReady>::Broadcast(engine::Ref<game::Tower>());
    }
};

TEST_F(DiceBoxThrowTest, ThrowWindowBoxAndFlightFollowTheTimeline) {
    // The three moments follow from two designer values. With a delay of 2.0 and a flight of 0.8
    // s, the flight starts at 2.0, the box begins to hide a quarter of the way in at 2.2, and the
    // dice rest at 2.8.
    const float flightAt = thrower->animToTopDelay;
    const float hideAt = flightAt + 0.25f * thrower->diceAnimTime;
    const float restAt = flightAt + thrower->diceAnimTime;
    // Leaves room for the checks made one step before the flight to fall after the throw itself.
    ASSERT_GT(flightAt, 2 * kStep);
    const glm::vec3 hidden = thrower->diceBoxHidePosTR->position();
    const glm::vec3 shown = thrower->diceBoxVisiblePosTR->position();

    Throw(3);
    EXPECT_TRUE(ThrowWindow()) << "taps are dropped from the throw's first moment";
    // Read after the throw, since the time depends on the recording that is now playing.
    const float openAt = TapsOpenAt(3);
    ASSERT_LT(openAt, flightAt) << "the shipped recordings show their faces before the flight";
    EXPECT_EQ(log->TimesOf("reroll hidden"), std::vector<float>{thrownAt});
    EXPECT_TRUE(thrower->diceAnimator->enabled());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Die(i)->gameObject()->activeSelf()) << i;
        // As children of the animator's object the dice move with the recording; the flight later
        // hands them over to the tray's slots.
        EXPECT_EQ(Die(i)->transform()->parent(), thrower->diceAnimator->transform());
    }
    for (size_t i = 3; i < thrower->dices.size(); ++i)
        EXPECT_FALSE(Die(static_cast<int>(i))->gameObject()->activeSelf()) << "beyond the count";

    RunTo(thrower->DiceBoxAnimTime);
    EXPECT_NEAR(glm::distance(BoxAt(), shown), 0.0f, 1e-4f) << "the box slid in";
    RunTo(openAt - kStep);
    EXPECT_TRUE(ThrowWindow());
    EXPECT_TRUE(log->TimesOf("force update").empty());
    RunTo(openAt + kStep);
    EXPECT_FALSE(ThrowWindow()) << "taps count once the faces lie readable in the box";
    ASSERT_EQ(log->TimesOf("force update").size(), 1u) << "the rules mark the blocks then";
    // The message goes out on a frame near openAt, not at that exact time, so two steps of
    // tolerance are allowed.
    EXPECT_NEAR(log->TimesOf("force update")[0] - thrownAt, openAt, 2 * kStep);
    RunTo(flightAt - kStep);
    EXPECT_TRUE(thrower->diceAnimator->enabled()) << "the recording still plays";
    // The tray's list gets its sequences when the flight starts, one per thrown die, so an empty
    // list means no die has left the box yet.
    EXPECT_TRUE(tray->animToTopDices.empty());
    RunTo(flightAt + kStep);
    EXPECT_FALSE(thrower->diceAnimator->enabled()) << "the dice stay where the recording left them";
    EXPECT_EQ(tray->animToTopDices.size(), 3u);

    RunTo(hideAt - kStep);
    EXPECT_EQ(haptics->counts->lightTaps, 0);
    RunTo(hideAt + kStep);
    EXPECT_FALSE(ThrowWindow());
    EXPECT_EQ(log->TimesOf("force update").size(), 1u) << "the blocks were marked already";
    EXPECT_EQ(haptics->counts->lightTaps, 1) << "a light tap as the box hides";

    // Hiding takes half as long as sliding in. With a box time of 0.4 the box is away 0.2 s after
    // hideAt, and the frame has reached its lower place by then as well.
    RunTo(hideAt + 0.5f * thrower->DiceBoxAnimTime + kStep);
    EXPECT_NEAR(glm::distance(BoxAt(), hidden), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(thrower->diceFrameTR->position(),
                              thrower->diceFrameVisibleDownPosTR->position()),
                0.0f, 1e-4f);
    RunTo(restAt + kStep);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(
            glm::distance(Die(i)->transform()->position(), tray->diceTopSlots[i]->position()), 0.0f,
            1e-4f);
        // A die at rest belongs to the slot of its own index. Scales are listed by count starting
        // at one die, so three dice use entry 2.
        EXPECT_EQ(Die(i)->transform()->parent(), tray->diceTopSlots[i].get());
        EXPECT_NEAR(Die(i)->transform()->localScale().x, tray->diceScales[2], 1e-5f);
    }
    EXPECT_EQ(log->TimesOf("reroll hidden").size(), 1u);
}

TEST_F(DiceBoxThrowTest, AThrowDuringAThrowEndsTheOldFlightAndHoldsTheWindow) {
    const float flightAt = thrower->animToTopDelay;
    const float hideAt = flightAt + 0.25f * thrower->diceAnimTime;
    Throw(3);
    // A tenth of the flight is before the quarter at which the box starts to hide, so this throw's
    // hide is still pending when the next one comes.
    RunTo(flightAt + 0.1f * thrower->diceAnimTime);  // flying, the box not yet hiding
    ASSERT_FALSE(ThrowWindow()) << "the faces were shown before the flight";
    // The handles are copied because the tray's list belongs to whichever throw is current. The
    // copies still tell how the old sequences ended.
    std::vector<engine::Sequence> oldFlights = tray->animToTopDices;
    ASSERT_EQ(oldFlights.size(), 3u);

    Throw(2);  // a paid re-throw
    EXPECT_TRUE(ThrowWindow()) << "the new dice hold the taps";
    const float openAt = TapsOpenAt(2);
    for (const engine::Sequence& flight : oldFlights) {
        EXPECT_FALSE(flight.IsActive());
        // Completion matters because it brings a die to its final state; the checks on the
        // left-out die below find it in its slot.
        EXPECT_EQ(flight.Elapsed(), flight.Duration()) << "completed, not just stopped";
    }
    // The die left out of the new throw stays hidden in its slot, at full size again.
    game::Dice* left = Die(2);
    // Three dice were thrown and now two, so index 2 is the one left out. Its scale is back to 1,
    // not the smaller tray scale, ready for a later throw.
    EXPECT_FALSE(left->gameObject()->activeSelf());
    EXPECT_EQ(left->transform()->parent(), tray->diceTopSlots[2].get());
    EXPECT_EQ(left->transform()->localScale(), glm::vec3(1.0f));
    EXPECT_EQ(Die(0)->transform()->parent(), thrower->diceAnimator->transform());
    EXPECT_TRUE(thrower->diceAnimator->enabled()) << "the new recording plays from its start";

    // The old throw would have hidden its box 0.1 × diceAnimTime later; the new one opens the
    // taps and hides at its own times.
    ASSERT_EQ(log->TimesOf("force update").size(), 1u) << "the old throw's";
    RunTo(openAt - kStep);
    EXPECT_TRUE(ThrowWindow()) << "held until the new faces are shown";
    EXPECT_EQ(log->TimesOf("force update").size(), 1u);
    RunTo(openAt + kStep);
    EXPECT_FALSE(ThrowWindow());
    EXPECT_EQ(log->TimesOf("force update").size(), 2u);
    RunTo(hideAt - kStep);
    // The tap counter covers both throws as well. A hide left over from the old one would already
    // show here as a tap.
    EXPECT_EQ(haptics->counts->lightTaps, 0) << "the old throw's hide was cancelled";
    RunTo(hideAt + kStep);
    EXPECT_EQ(haptics->counts->lightTaps, 1);
    EXPECT_EQ(log->TimesOf("reroll hidden").size(), 2u);
}

TEST_F(DiceBoxThrowTest, EachDieShowsItsFaceOnTheRecordedTopSideAndTurnsItToTheViewer) {
    const auto& assets = game::AssetsConfiguration::instance();
    const engine::SpriteAtlas& atlas = engine::SpriteAtlas::Get();
    const int count = static_cast<int>(thrower->dices.size());
    // Faces of both double-coding kinds among them: a colour without a shape, a shape without
    // a colour.
    game::BlockDataList up = Faces(count, 40);
    // These replace two of the drawn faces, so the checks below also cover the entries for a
    // missing shape and a missing colour.
    up[0] = std::make_shared<BlockData>(BlockColor::Color_3, BlockShape::NoShape);
    up[1] = std::make_shared<BlockData>(BlockColor::NoColor, BlockShape::Shape_5);
    const int recordings = static_cast<int>(thrower->AllAnimationData.size());
    for (int r = 0; r < recordings; ++r) {
        SCOPED_TRACE(thrower->AllAnimationData[r].AnimationStateName);
        // Every draw made during this pass is answered with r, whatever range is asked for, which
        // makes the throw pick recording r. The source lasts until the end of the loop body, so
        // each pass sets its own.
        engine::ScopedRandomSource pick([r](int, int) { return r; });
        Throw(count, up);
        EXPECT_TRUE(
            thrower->diceAnimator->IsInState(thrower->AllAnimationData[r].AnimationStateName));
        const std::vector<int>& tops = thrower->AllAnimationData[r].topSides;
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE("die " + std::to_string(i));
            // Recorded top sides count from 1 while diceSides counts from 0: side 4 is
            // diceSides[3]. The same shift is used for the tray rotations below.
            const engine::SpriteRenderer* side = Die(i)->diceSides.at(tops[i] - 1).get();
            EXPECT_EQ(
                side->sprite,
                atlas.Find(assets.AllBlockShapeData.at(static_cast<size_t>(up[i]->BlockShape))));
            EXPECT_EQ(side->color,
                      assets.AllBlockColorData.at(static_cast<size_t>(up[i]->BlockColor)));
            // Every other side shows this die's own six faces.
            for (int k = 0; k < game::kDiceSides; ++k) {
                if (k == tops[i] - 1) continue;
                // The faces of all dice lie in one flat list, six to a die. Die 2 with k = 3 is
                // entry 15. The top side is skipped above because it shows the thrown face
                // instead.
                const auto& face = lastAll[static_cast<size_t>(6 * i + k)];
                EXPECT_EQ(
                    Die(i)->diceSides[k]->sprite,
                    atlas.Find(assets.AllBlockShapeData[static_cast<size_t>(face->BlockShape)]));
            }
        }
        RunTo(thrower->animToTopDelay - kStep);
        for (int i = 0; i < count; ++i) {
            float flat = 0.0f;
            // In the box a die is a child of the animator's object, so the local rotation is held
            // against that parent's up axis. In the tray the world rotation is used, as the parent
            // is then a slot.
            EXPECT_EQ(game::TopSide(Die(i)->transform()->localRotation(), {0, 1, 0}, &flat),
                      tops[i])
                << "die " << i << " has come to rest with that side up in the box";
            EXPECT_GT(flat, 0.98f);
        }
        RunTo(thrower->animToTopDelay + thrower->diceAnimTime + kStep);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE("die " + std::to_string(i));
            // The tray's rotation for a side is stored in degrees as Euler angles and must be the
            // die's world rotation at rest, whatever its slot's parent is turned to.
            const glm::vec3 turn = tray->diceRotationPerSide.at(tops[i] - 1);
            EXPECT_LT(
                DegreesBetween(Die(i)->transform()->rotation(), glm::quat(glm::radians(turn))),
                0.1f);
            float square = 0.0f;
            EXPECT_EQ(SideFacingTheCamera(Die(i), &square), tops[i])
                << "the face looks at the viewer";
            EXPECT_GT(square, 0.999f);
            const glm::vec3 pictureUp = Die(i)->transform()->rotation() * game::DiceSideUp(tops[i]);
            // Facing the viewer is not enough, since the picture could still be rolled sideways.
            // For unit vectors a dot product of 0.999 allows a tilt of about 2.6 degrees.
            EXPECT_GT(glm::dot(pictureUp, diceCamera->transform()->up()), 0.999f) << "upright";
        }
    }
}

TEST_F(DiceBoxThrowTest, UsedDieFadesAndShrinksAloneAndHiddenDiceStayHidden) {
    Throw(4);
    // The dice have to be at rest in the tray first, so that their scale no longer changes and can
    // serve as the reference for the unused ones.
    RunTo(thrower->animToTopDelay + thrower->diceAnimTime + kStep);
    const glm::vec3 trayScale = Die(1)->transform()->localScale();
    game::Bus<game::Message::OnDiceUsed>::Broadcast(2);
    // The used look is sampled at 0.2, 0.35 and 0.4 s, the advances adding up. The die first grows
    // to its peak while fading, is fully faded at 0.35, and has shrunk to nothing at 0.4.
    runtime->Advance(0.2f, kStep);
    EXPECT_NEAR(Die(2)->transform()->localScale().x, game::Dice::kGrowScale, 1e-4f);
    for (const auto& side : Die(2)->diceSides) {
        EXPECT_GT(side->color.a, 0.0f);
        EXPECT_LT(side->color.a, 1.0f);
    }
    runtime->Advance(0.15f, kStep);
    // The whole colour goes to zero, not just its alpha, so the next throw has to set the colour
    // again in full.
    for (const auto& side : Die(2)->diceSides) EXPECT_EQ(side->color, glm::vec4(0.0f)) << "0.35 s";
    runtime->Advance(0.05f, kStep);
    EXPECT_NEAR(Die(2)->transform()->localScale().x, 0.0f, 1e-4f) << "0.4 s";
    for (int i : {0, 1, 3}) {
        EXPECT_EQ(Die(i)->transform()->localScale(), trayScale) << i;
        for (const auto& side : Die(i)->diceSides) EXPECT_EQ(side->color.a, 1.0f) << i;
    }

    // The next throw shows the used die again, in full.
    game::Bus<game::Message::OnHideDices>::Broadcast();
    for (const auto& die : thrower->dices) EXPECT_FALSE(die->gameObject()->activeSelf());
    Throw(3);
    // Die 2 is the last one in a throw of three, which makes it both the used die and one that
    // must return; die 3 is beyond the count.
    EXPECT_TRUE(Die(2)->gameObject()->activeSelf());
    EXPECT_EQ(Die(2)->transform()->localScale(), glm::vec3(1.0f));
    for (const auto& side : Die(2)->diceSides) EXPECT_EQ(side->color.a, 1.0f);
    EXPECT_FALSE(Die(3)->gameObject()->activeSelf());
    // Dice of an index the throw does not have ignore their messages.
    game::Bus<game::Message::OnDiceUsed>::Broadcast(99);
    // There is nothing to compare here: the test passes if neither index, past the end or
    // negative, causes an error.
    game::Bus<game::Message::OnDiceUsed>::Broadcast(-1);
}

// Every recording, played as recorded and played faster as a level's first throw: from the
// moment taps count until the flight, each thrown die lies with its face up and near flat in
// the box, so no tap is judged against a face nobody can read.
TEST_F(DiceBoxThrowTest, TapsOpenOnlyWhileEveryFaceLiesReadableUp) {
    const int recordings = static_cast<int>(thrower->AllAnimationData.size());
    for (bool levelStart : {false, true}) {
        // The smallest and the largest count are tried, since the taps wait for the slowest of the
        // thrown dice and a single die can show its face earlier.
        for (int count : {1, static_cast<int>(thrower->dices.size())}) {
            for (int r = 0; r < recordings; ++r) {
                SCOPED_TRACE(thrower->AllAnimationData[r].AnimationStateName + " of " +
                             std::to_string(count) + (levelStart ? " at a level's start" : ""));
                engine::ScopedRandomSource pick([r](int, int) { return r; });
                // Sent again before each throw in this half, because a later throw of the same
                // level would play at normal speed.
                if (levelStart) TowerReady();
                Throw(count);
                const float flightAt =
                    levelStart ? LevelStartFlightAt() : thrower->animToTopDelay;
                const std::vector<int>& tops = thrower->AllAnimationData[r].topSides;
                bool opened = false;
                // Stops a step short of the flight, after which the dice leave the box and need
                // not lie flat. Stepping one frame at a time has every frame with open taps
                // examined.
                while (SinceThrow() < flightAt - kStep) {
                    runtime->Step(kStep);
                    if (ThrowWindow()) {
                        // Once opened, the window must stay open up to the flight, so a closed
                        // frame after an open one is a failure.
                        EXPECT_FALSE(opened) << "the taps closed again at " << SinceThrow();
                        continue;
                    }
                    opened = true;
                    for (int i = 0; i < count; ++i) {
                        float flat = 0.0f;
                        // An assertion that ends the test is used here, since a die lying wrong
                        // would otherwise be reported again on each following frame.
                        ASSERT_EQ(game::TopSide(Die(i)->transform()->localRotation(),
                                                {0, 1, 0}, &flat),
                                  tops[i])
                            << "die " << i << " at " << SinceThrow();
                        // The bound is looser than the 0.98 asked for just before the flight: a
                        // die may still be settling slightly when the taps open.
                        ASSERT_GT(flat, 0.93f) << "die " << i << " at " << SinceThrow();
                    }
                }
                // Without this, a window that stayed shut would pass, because the face checks
                // above would not run at all.
                EXPECT_TRUE(opened) << "taps open before the flight";
            }
        }
    }
}

// A level's first throw runs faster up to the flight, from a later moment of its recording;
// the flight keeps its time, and the level's later throws play as recorded.
TEST_F(DiceBoxThrowTest, ALevelsFirstThrowPlaysFasterUntilTheFlight) {
    const float speed = thrower->levelStartSpeed, skip = thrower->levelStartSkip;
    // With a speed of 1 and no skip the level's start would look like any other throw, and the
    // comparisons below would prove nothing.
    ASSERT_GT(speed, 1.0f) << "the shipped values speed the level's start";
    ASSERT_GT(skip, 0.0f);
    TowerReady();
    Throw(3);
    EXPECT_NEAR(thrower->diceAnimator->stateTime(), skip, 1e-5f) << "the recording starts later";
    const float openAt = TapsOpenAt(3, speed, skip);
    const float flightAt = LevelStartFlightAt();
    runtime->Step(kStep);
    // One step moves the recording by speed times the step. With skip 0.3, speed 1.5 and a step of
    // 0.02 it stands at 0.33.
    EXPECT_NEAR(thrower->diceAnimator->stateTime(), skip + speed * kStep, 1e-5f) << "and faster";
    // Strictly less holds only when a face, not the box, is the last thing to wait for. The box
    // slide starts with the throw, so skipping part of the recording does not shorten it.
    EXPECT_LT(openAt, TapsOpenAt(3) / speed) << "the faces show sooner still";
    RunTo(openAt - kStep);
    EXPECT_TRUE(ThrowWindow());
    RunTo(openAt + kStep);
    EXPECT_FALSE(ThrowWindow()) << "taps count once the faster recording shows the faces";
    EXPECT_NEAR(glm::distance(BoxAt(), thrower->diceBoxVisiblePosTR->position()), 0.0f, 1e-4f)
        << "the box slid in sooner";
    RunTo(flightAt - kStep);
    EXPECT_TRUE(tray->animToTopDices.empty());
    RunTo(flightAt + kStep);
    ASSERT_EQ(tray->animToTopDices.size(), 3u);
    RunTo(flightAt + thrower->diceAnimTime - 2 * kStep);
    // Two steps before its full length the flight must still run; had the level's speed been
    // applied to it as well, it would be over by now.
    EXPECT_TRUE(tray->animToTopDices[0].IsActive()) << "the flight takes its own time";
    RunTo(flightAt + thrower->diceAnimTime + kStep);
    EXPECT_FALSE(tray->animToTopDices[0].IsActive());

    Throw(2);  // the dice are used up: the level's next throw
    // No new tower was announced, so this throw gets normal speed, and TapsOpenAt is called with
    // its default speed and skip.
    EXPECT_EQ(thrower->diceAnimator->speed(), 1.0f);
    RunTo(TapsOpenAt(2) - kStep);
    EXPECT_TRUE(ThrowWindow()) << "a later throw plays as recorded";
    RunTo(TapsOpenAt(2) + kStep);
    EXPECT_FALSE(ThrowWindow());
}

// A die used while the dice still lie in the box shrinks away and the flight leaves it so.
TEST_F(DiceBoxThrowTest, ADieUsedBeforeTheFlightStaysGone) {
    Throw(3);
    RunTo(TapsOpenAt(3) + kStep);
    ASSERT_FALSE(ThrowWindow());
    game::Bus<game::Message::OnDiceUsed>::Broadcast(1);
    // Runs past the end of the flight, so a flight that still set the used die's scale would have
    // brought it back by now.
    RunTo(thrower->animToTopDelay + thrower->diceAnimTime + kStep);
    EXPECT_NEAR(Die(1)->transform()->localScale().x, 0.0f, 1e-4f);
    for (int i : {0, 2})
        EXPECT_NEAR(Die(i)->transform()->localScale().x, tray->diceScales.at(2), 1e-5f) << i;
}

TEST_F(DiceBoxThrowTest, DiceCameraFollowsTheGameState) {
    using game::GameState;
    engine::GameObject* cameraGo = diceCamera->gameObject();
    EXPECT_TRUE(cameraGo->activeSelf()) << "on since the game entered Gameplay";
    auto enter = [](GameState s) {
        // The first argument is the state being entered. The previous one is given as Gameplay
        // throughout, and the expected results depend on the entered state alone.
        game::Bus<game::Message::PreGameStateChange>::Broadcast(s, GameState::Gameplay);
    };
    // The steps build on each other. Gameplay comes twice, each time after a state that left the
    // camera off, so switching it back on is tested; Pause follows Gameplay and must leave it on.
    const std::pair<GameState, bool> steps[] = {
        {GameState::GameOverWin, false},  {GameState::Menu, false},
        {GameState::Gameplay, true},      {GameState::Pause, true},
        {GameState::GameOverLose, false}, {GameState::PreGameplay, false},
        {GameState::Gameplay, true},
    };
    for (auto [state, on] : steps) {
        enter(state);
        EXPECT_EQ(cameraGo->activeSelf(), on) << static_cast<int>(state);
    }
}

}  // namespace
