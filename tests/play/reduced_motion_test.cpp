// Reduced motion through the real game: one level played twice by the same presses, once as
// it moves and once with the system asking for less motion. Each decorative effect below is
// seen in the first run (so its probe works) and in no frame of the second, and the two runs
// agree frame by frame on everything the rules and the input decide.
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "app/autoplay/tap_points.h"
#include "engine/anim/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/reduced_motion.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particle_emitter.h"
#include "game/core/game_manager.h"
#include "game/gui/tutorial_hand.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/tower_view/tower_framing.h"
#include "play/play_world.h"

namespace {

using game::GameState;

// One decorative effect and its probe. The name also serves as its identity in Run::seen, so names
// must differ; the probe looks at the world as it stands after a frame.
struct Effect {
    const char* name;
    std::function<bool()> showing;
};

// Looks only at objects active in the hierarchy and stops at the first component that passes, so a
// hidden effect does not count as showing.
template <class C, class F>
bool AnyComponent(F&& test) {
    for (const auto& object : engine::Scene::Active()->objects())
        if (auto* c = object->GetComponent<C>(); c && object->activeInHierarchy() && test(*c))
            return true;
    return false;
}

// Play runs one scripted level and returns a Run; Probe adds one entry to it after each frame of
// the script. Since entries are matched by index, the script has to step the same number of frames
// in both runs, and every frame stepped after the start needs its own Probe.
class ReducedMotionTest : public test_support::PlayWorld {
  protected:
    // What the rules and the input decided in one frame.
    using Frame = std::tuple<bool, GameState, int, int>;

    struct Run {
        std::vector<Frame> frames;
        std::vector<std::string> seen;  // the effects that showed in some frame
    };

    void Probe(Run& run) {
        // -1 stands for no tower, to tell it from a tower with no blocks left, for which
        // BlocksStanding gives 0.
        run.frames.emplace_back(inputLocked(), state(), manager().Progress.coins,
                                tower() ? BlocksStanding() : -1);
        // A name is added only the first time it shows, so the sorted list can be compared with
        // the full list of effects.
        for (const Effect& e : effects_)
            if (e.showing() &&
                std::find(run.seen.begin(), run.seen.end(), e.name) == run.seen.end())
                run.seen.push_back(e.name);
    }
    void Frames(Run& run, int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Step();
            Probe(run);
        }
    }
    void PressAndProbe(Run& run, glm::vec2 at) {
        // Press steps exactly one frame, hence the single Probe after it.
        Press(at);
        Probe(run);
    }

    // A refused tap, then pulls of the highest safe block until the chest opens, then the
    // chest's tap and its show.
    Run Play(bool reduced) {
        // Start calls this before the scene is built, so motion that begins with the scene already
        // obeys the setting. The flag is captured by value because onWorldMade outlives this call.
        onWorldMade = [reduced] { engine::ReducedMotion::SetSystem(reduced); };
        // Lone centre blocks on full floors: each pull of one takes a floor away, the floors
        // above drop, the camera frames a lower tower.
        game::LevelSO level = Level(game::DiceGameplayType::Classic, 8, 4);
        // Floors 0 and 1 stay full; floors 2 to 7 hold one block each.
        for (int f = 2; f < 8; ++f) level.blockArrangement[f] = game::BlockArrangement::OneCenter;
        Start({level}, 3);
        game::Treasure* chest = tower()->treasure.get();
        // Taken before the first Probe, because the hop's probe compares against it.
        rest_ = chest->hopTR ? chest->hopTR->localPosition() : glm::vec3(0.0f);
        Run run;
        Probe(run);

        const std::vector<game::Block*> allowed = AllowedBlocks();
        for (int f = 0; f < tower()->floorCount(); ++f)
            for (game::Block* block : tower()->floor(f)->Blocks())
                if (std::find(allowed.begin(), allowed.end(), block) == allowed.end())
                    if (auto at = app::TapPointOf(block->gameObject())) {
                        PressAndProbe(run, *at);
                        // Ends the outer loop as the break ends the inner one, so just one refused
                        // tap is made.
                        f = tower()->floorCount();
                        break;
                    }
        Frames(run, 30);

        // The cap of 20 pulls keeps a chest that never opens from looping forever; the expectation
        // after the loop reports it.
        for (int pulls = 0; !chest->isTreasureClickable && pulls < 20; ++pulls) {
            auto safe = AllowedBlocks(true);
            if (safe.empty()) break;
            // AllowedBlocks lists the bottom floor first, so the last entry is on the highest
            // floor.
            PressAndProbe(run, ScreenPointOf(safe.back()));
            // Stands in for Settle, which would step frames without probing them.
            for (int i = 0; i < 600 && inputLocked() && state() == GameState::Gameplay; ++i)
                Frames(run, 1);
            // A fixed count, not a wait for the motion to end: without motion such a wait would be
            // shorter and the two runs would no longer line up.
            Frames(run, 72);  // the drops land, the camera frames the lower tower
        }
        EXPECT_TRUE(chest->isTreasureClickable);
        if (auto at = app::TapPointOf(chest->gameObject())) PressAndProbe(run, *at);
        Frames(run, 300);
        EXPECT_EQ(state(), GameState::GameOverWin);
        return run;
    }

    // The chest's hop offset at rest, set anew by each Play.
    glm::vec3 rest_{0.0f};
    const std::vector<Effect> effects_ = {
        {"the refused tap's shake",
         [] {
             return AnyComponent<game::Block>(
                 [](const game::Block& b) { return b.wrongInputSeq.IsActive(); });
         }},
        {"the tower's shake and idle sway",
         [] {
             return AnyComponent<game::Floor>([](const game::Floor& f) {
                 // The dot product with the identity rotation is the cosine of half the angle
                 // turned, and its sign is dropped because q and -q are the same rotation. A floor
                 // at rest gives 1; the margin of 1e-6 lets rounding pass and corresponds to a
                 // turn of about 0.16 degrees.
                 return f._shakeSequence.IsActive() ||
                        std::abs(glm::dot(f.transform()->rotation(), glm::quat(1, 0, 0, 0))) <
                            1.0f - 1e-6f;
             });
         }},
        {"the chest's hop",
         [this] {
             game::Treasure* chest = tower() ? tower()->treasure.get() : nullptr;
             return chest && chest->hopTR && chest->hopTR->localPosition() != rest_;
         }},
        {"the open chest's wobble",
         [this] {
             game::Treasure* chest = tower() ? tower()->treasure.get() : nullptr;
             return chest && chest->chestAnimator &&
                    chest->chestAnimator->currentState() == "Clickable";
         }},
        {"the camera's ease",
         [this] {
             auto* framing = tower() ? tower()->GetComponent<game::TowerFraming>() : nullptr;
             return framing && framing->easing();
         }},
        {"dust, the chest's glow and its coins",
         [] {
             return AnyComponent<engine::ParticleSystem>(
                 [](const engine::ParticleSystem& p) { return p.particleCount() > 0; });
         }},
        {"coins flying to a counter",
         [] {
             return AnyComponent<engine::UiParticleEmitter>(
                 [](const engine::UiParticleEmitter& e) { return e.shownCount() > 0; });
         }},
        {"the tutorial hand's bob",
         [] {
             return AnyComponent<game::TutorialHand>([](const game::TutorialHand& hand) {
                 const auto* rt = hand.GetComponent<engine::RectTransform>();
                 if (!rt) return false;
                 const int w = engine::Screen::width(), h = engine::Screen::height();
                 const engine::UiFrame frame = rt->ComputeFrame(w, h);
                 // The pivot as a point on the display: with rectMin (10, 20), size (100, 80) and
                 // pivot (0.5, 1) it is (60, 100) before ToScreen. More than one pixel between it
                 // and the spot pointed at counts as bobbing.
                 const glm::vec2 tip = frame.ToScreen(frame.rectMin + frame.rectSize * rt->pivot);
                 return glm::distance(tip, hand.pointedPixels()) > 1.0f;
             });
         }},
        {"a decorative tween (the coin icon's punch, the chest's growth, ...)",
         [] { return engine::ReducedMotion::RunningTweens() > 0; }},
    };
};

TEST_F(ReducedMotionTest, ALevelPlaysWithNoDecorativeMotionAndTheSameRulesAndTiming) {
    const Run moving = Play(false);
    std::vector<std::string> all;
    for (const Effect& e : effects_) all.push_back(e.name);
    std::vector<std::string> seen = moving.seen;
    // Effects are recorded in the order they first showed, so both lists are sorted before they
    // are compared.
    std::sort(seen.begin(), seen.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(seen, all) << "every effect shows when motion is not reduced";
    runtime.reset();
    env.reset();

    const Run calm = Play(true);
    EXPECT_TRUE(calm.seen.empty()) << testing::PrintToString(calm.seen);
    // The lengths are checked fatally first, which keeps the index below within both lists; the
    // loop then stops at the first frame that differs.
    ASSERT_EQ(calm.frames.size(), moving.frames.size());
    for (size_t i = 0; i < calm.frames.size(); ++i)
        ASSERT_EQ(calm.frames[i], moving.frames[i]) << "frame " << i;
    // The setting is static and not part of the runtime, so it is put back for tests that run
    // later in the same process.
    engine::ReducedMotion::SetSystem(false);
}

}  // namespace
