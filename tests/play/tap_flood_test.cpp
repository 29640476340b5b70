// Floods of presses through the real input path while moves run: in every frame of the slide
// and of the gravity drops, with two fingers at once, and on a button that covers a block. A
// move takes the one block pressed first, no block is taken twice, and no press on a button
// reaches the block behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../engine/ui/ui_test_scene.h"
#include "app/autoplay/tap_points.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/core/bus_subscriptions.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "play/play_world.h"

namespace {

using engine::PointerEvent;
using engine::PointerPhase;
using game::DiceGameplayType;
using game::GameState;

// Every block the bus announces as taken, and the moves that ended with drops.
class MoveWatcher : public engine::Component {
  public:
    std::vector<game::Block*> removed;
    int gravityDone = 0;

  protected:
    void OnEnable() override {
        subscriptions_.Add<game::Message::OnBlockRemoved>(this, &MoveWatcher::OnBlockRemoved);
        subscriptions_.Add<game::Message::OnGravitationAnimDone>(
            this, &MoveWatcher::OnGravitationAnimDone);
    }
    void OnDisable() override { subscriptions_.Clear(); }

  private:
    void OnBlockRemoved(engine::Ref<game::Block> block, glm::vec3) {
        removed.push_back(block.get());
    }
    void OnGravitationAnimDone() { ++gravityDone; }

    game::BusSubscriptions subscriptions_;
};

class TapFloodTest : public test_support::PlayWorld {
  protected:
    void Start(std::vector<game::LevelSO> levels, uint64_t seed = 1) {
        PlayWorld::Start(std::move(levels), seed);
        watcher = engine::CreateGameObject("MoveWatcher")->AddComponent<MoveWatcher>();
    }

    // A display point where a tap hits `block`, if any (a sliding block has no collider).
    static std::optional<glm::vec2> TapPoint(const game::Block* block) {
        return app::TapPointOf(block->gameObject());
    }
    std::vector<game::Block*> Standing() const {
        std::vector<game::Block*> blocks;
        for (int f = 0; f < tower()->floorCount(); ++f)
            for (game::Block* b : tower()->floor(f)->Blocks()) blocks.push_back(b);
        return blocks;
    }
    static void Tap(glm::vec2 at, int finger = 0) {
        engine::PointerEvents::Push({PointerPhase::Down, at, finger});
        engine::PointerEvents::Push({PointerPhase::Up, at, finger});
    }
    // One frame's flood: `first` (if any) pressed first, then `points` and every standing
    // block, with both fingers in turn, `rounds` times over; short of the queue's bound, so
    // the first press is not the one dropped.
    void Flood(std::optional<glm::vec2> first, std::vector<glm::vec2> points, int rounds) {
        size_t pushed = 0;
        if (first) {
            Tap(*first);
            pushed += 2;
        }
        for (game::Block* b : Standing())
            if (auto at = TapPoint(b)) points.push_back(*at);
        for (int r = 0; r < rounds; ++r)
            for (glm::vec2 at : points) {
                if (pushed + 2 > engine::PointerEvents::kMaxQueued) return;
                Tap(at, r % 2);
                pushed += 2;
            }
    }

    MoveWatcher* watcher = nullptr;
};

// Presses in every frame of every move of a whole level, the slide and the drops included: each
// move takes exactly the block pressed first, and no block is ever taken twice.
TEST_F(TapFloodTest, PressesInEveryFrameOfEveryMoveTakeOneBlockEach) {
    Start({Level(DiceGameplayType::Classic, 6, /*unlock=*/0), Level(DiceGameplayType::Classic, 6)},
          4);
    const int start = BlocksStanding();
    int moves = 0;
    while (state() == GameState::Gameplay && moves < 40) {
        WaitForDice();  // a new throw drops every press until it lands, as it should
        auto safe = AllowedBlocks(true);
        if (safe.empty()) break;
        game::Block* target = safe.front();
        std::optional<glm::vec2> at = TapPoint(target);
        ASSERT_TRUE(at) << "move " << moves;
        const size_t removedBefore = watcher->removed.size();

        Flood(at, {}, 4);
        runtime->Step();
        ++moves;
        ASSERT_EQ(watcher->removed.size(), removedBefore + 1) << "move " << moves;
        EXPECT_EQ(watcher->removed.back(), target) << "the block pressed first";
        ASSERT_TRUE(inputLocked());
        // Every frame until the move is over: the slide, the hand-over to gravity, the drops.
        for (int frame = 0; frame < 600 && inputLocked() && state() == GameState::Gameplay;
             ++frame) {
            Flood(std::nullopt, {*at}, 3);
            runtime->Step();
        }
        EXPECT_EQ(watcher->removed.size(), removedBefore + 1) << "one block in move " << moves;
        runtime->Advance(1.0f);  // the fall check after the last drop
        EXPECT_EQ(BlocksStanding(), start - moves);
        if (state() == GameState::Gameplay) WaitForDice();  // a new throw holds taps back
    }
    EXPECT_GT(moves, 3);
    EXPECT_GT(watcher->gravityDone, 0) << "no move had drops to press through";
    auto taken = watcher->removed;
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end()) << "a block taken twice";
}

// Two fingers in one frame, each on a block the dice allow: only the first finger takes, and only
// its first press.
TEST_F(TapFloodTest, TwoFingersOnTwoAllowedBlocksTakeTheFirstFingersBlock) {
    struct Press {
        PointerPhase phase;
        int finger;
        int block;  // 0 or 1: which of the two allowed blocks
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
        int taken;  // -1: none
    };
    const Case cases[] = {
        {"first finger, then second",
         {{PointerPhase::Down, 0, 0},
          {PointerPhase::Down, 1, 1},
          {PointerPhase::Up, 1, 1},
          {PointerPhase::Up, 0, 0}},
         0},
        {"second finger down first",
         {{PointerPhase::Down, 1, 1},
          {PointerPhase::Down, 0, 0},
          {PointerPhase::Up, 0, 0},
          {PointerPhase::Up, 1, 1}},
         0},
        {"first finger taps one, then the other",
         {{PointerPhase::Down, 0, 0},
          {PointerPhase::Up, 0, 0},
          {PointerPhase::Down, 0, 1},
          {PointerPhase::Up, 0, 1}},
         0},
        {"first finger slides from one to the other",
         {{PointerPhase::Down, 0, 1}, {PointerPhase::Move, 0, 0}, {PointerPhase::Up, 0, 0}},
         1},
        {"second finger alone", {{PointerPhase::Down, 1, 0}, {PointerPhase::Up, 1, 0}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start({Level(DiceGameplayType::Classic, 6)});
        auto safe = AllowedBlocks(true);
        ASSERT_GE(safe.size(), 2u);
        game::Block* blocks[2] = {safe[0], safe[1]};
        glm::vec2 points[2] = {ScreenPointOf(blocks[0]), ScreenPointOf(blocks[1])};
        const int before = BlocksStanding();
        for (const Press& p : c.presses)
            engine::PointerEvents::Push({p.phase, points[p.block], p.finger});
        runtime->Step();
        if (c.taken < 0) {
            EXPECT_TRUE(watcher->removed.empty());
            EXPECT_EQ(BlocksStanding(), before);
            EXPECT_FALSE(inputLocked());
        } else {
            EXPECT_EQ(watcher->removed, std::vector<game::Block*>{blocks[c.taken]});
            EXPECT_EQ(BlocksStanding(), before - 1);
        }
        Settle();
        EXPECT_EQ(BlocksStanding(), before - (c.taken < 0 ? 0 : 1)) << "nothing after the frame";
        runtime.reset();
        env.reset();
    }
}

// A button over an allowed block keeps every press for itself: during another block's move,
// after it, and in a flood; the block is taken once the button has gone.
TEST_F(TapFloodTest, AButtonOverABlockKeepsItsPressesWhileAMoveRuns) {
    Start({Level(DiceGameplayType::Classic, 6)});
    auto safe = AllowedBlocks(true);
    ASSERT_GE(safe.size(), 2u);
    game::Block* moved = safe[0];
    game::Block* covered = safe[1];
    const glm::vec2 coveredAt = ScreenPointOf(covered);
    const glm::vec2 movedAt = ScreenPointOf(moved);

    // A small button centred on the covered block's point (canvas units need not be pixels).
    engine::GameObject* hud = ui_test::MakeCanvas("hud");
    ui_test::RectLayout layout;
    layout.anchorMin = layout.anchorMax = {0.0f, 0.0f};
    layout.sizeDelta = {24.0f, 24.0f};
    engine::GameObject* go = ui_test::MakeElement("button", hud, layout);
    go->AddComponent<engine::UiImage>();
    int clicks = 0;
    go->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    const int w = engine::Screen::width(), h = engine::Screen::height();
    auto* rect = go->GetComponent<engine::RectTransform>();
    ui_test::PixelRect at = ui_test::ScreenRect(go, w, h);
    const float pixelsPerUnit = (at.x1 - at.x0) / layout.sizeDelta.x;
    rect->anchoredPosition +=
        (coveredAt - glm::vec2(at.x0 + at.x1, at.y0 + at.y1) * 0.5f) / pixelsPerUnit;
    ASSERT_TRUE(rect->ContainsScreenPoint(coveredAt, w, h)) << "the button covers the block";
    ASSERT_FALSE(rect->ContainsScreenPoint(movedAt, w, h)) << "and not the other one";

    // The other block's move, then presses on the button in every frame of it.
    Tap(movedAt);
    Tap(coveredAt);
    runtime->Step();
    EXPECT_EQ(watcher->removed, std::vector<game::Block*>{moved});
    EXPECT_EQ(clicks, 1);
    int frames = 0;
    for (; frames < 600 && inputLocked(); ++frames) {
        Tap(coveredAt);
        runtime->Step();
    }
    EXPECT_EQ(clicks, 1 + frames);
    // Input is open again: a flood on the button, then the other allowed blocks after it.
    runtime->Advance(1.0f);
    ASSERT_EQ(state(), GameState::Gameplay);
    for (int i = 0; i < 200; ++i) Tap(coveredAt, i % 2);
    runtime->Step();
    EXPECT_EQ(clicks, 1 + frames + 200) << "either finger's tap is a click";
    EXPECT_EQ(watcher->removed, std::vector<game::Block*>{moved}) << "nothing reached the block";

    // Without the button the same point takes the block.
    engine::Destroy(hud);
    runtime->Step();
    const auto allowed = AllowedBlocks();
    ASSERT_NE(std::find(allowed.begin(), allowed.end(), covered), allowed.end())
        << "the dice left still allow the covered block";
    Tap(coveredAt);
    runtime->Step();
    EXPECT_EQ(watcher->removed, (std::vector<game::Block*>{moved, covered}));
}

}  // namespace
