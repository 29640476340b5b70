// Whole levels played headless through the real input path: pointer presses at the screen
// points of blocks, the chest and buttons, with nothing but the simulated clock in between.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../engine/ui/ui_test_scene.h"
#include "engine/platform/services/jsonl_analytics_client.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_manager.h"
#include "game/core/player_progress_helper.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/rules/gameplay_dice.h"
#include "play/play_world.h"

namespace {

using game::DiceGameplayType;
using game::GameState;

bool Standing(game::Tower* tower, game::Block* block) {
    for (int f = 0; f < tower->floorCount(); ++f)
        for (game::Block* b : tower->floor(f)->Blocks())
            if (b == block) return true;
    return false;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LevelPlayTest : public test_support::PlayWorld {
  protected:
    // Presses the first allowed block of the kind asked for; false when there is none.
    bool PressAllowed(bool safe) {
        auto blocks = AllowedBlocks(safe);
        if (blocks.empty()) return false;
        Press(ScreenPointOf(blocks.front()));
        return true;
    }
    // Plays until the level ends: safe blocks first when `careful`, else falling ones first.
    int PlayOut(bool careful, int maxMoves = 80) {
        int moves = 0;
        while (state() == GameState::Gameplay && moves < maxMoves) {
            if (!PressAllowed(careful) && !PressAllowed(!careful)) break;
            ++moves;
            Settle();
        }
        return moves;
    }
};

TEST_F(LevelPlayTest, APressTakesABlockADieAllowsAndNoOther) {
    Start({Level(DiceGameplayType::Classic, 6)});
    ASSERT_EQ(state(), GameState::Gameplay);
    ASSERT_FALSE(inputLocked());
    const int before = BlocksStanding();

    // A block that no die allows: every face differs from it in colour or shape.
    game::Block* refused = nullptr;
    auto allowed = AllowedBlocks();
    for (int f = 0; f < tower()->floorCount() && !refused; ++f)
        for (game::Block* b : tower()->floor(f)->Blocks())
            if (std::find(allowed.begin(), allowed.end(), b) == allowed.end()) refused = b;
    ASSERT_NE(refused, nullptr);
    Press(ScreenPointOf(refused));
    EXPECT_EQ(BlocksStanding(), before);
    EXPECT_FALSE(inputLocked());

    ASSERT_FALSE(allowed.empty());
    game::Block* taken = AllowedBlocks(true).front();
    Press(ScreenPointOf(taken));
    EXPECT_EQ(BlocksStanding(), before - 1);
    EXPECT_FALSE(Standing(tower(), taken));
    EXPECT_TRUE(inputLocked()) << "locked until gravity has run";

    // Locked: another allowed block is not taken meanwhile.
    if (auto more = AllowedBlocks(true); !more.empty()) {
        Press(ScreenPointOf(more.front()));
        EXPECT_EQ(BlocksStanding(), before - 1);
    }
    Settle();
    EXPECT_FALSE(inputLocked());
    EXPECT_EQ(state(), GameState::Gameplay);
}

TEST_F(LevelPlayTest, APressWhileTheDiceAreThrownIsDropped) {
    Start({Level(DiceGameplayType::Reroll, 6)});
    const int before = BlocksStanding();
    manager().ThrowAnimInProgress = true;
    Press(ScreenPointOf(AllowedBlocks().front()));
    EXPECT_EQ(BlocksStanding(), before);
    EXPECT_FALSE(inputLocked());

    manager().ThrowAnimInProgress = false;
    Press(ScreenPointOf(AllowedBlocks().front()));
    EXPECT_EQ(BlocksStanding(), before - 1);
}

TEST_F(LevelPlayTest, AFloodOfPressesTakesOneBlockOnce) {
    Start({Level(DiceGameplayType::Classic, 8)});
    const int before = BlocksStanding();
    game::Block* first = AllowedBlocks(true).front();
    glm::vec2 at = ScreenPointOf(first);
    for (int i = 0; i < 100; ++i) {
        engine::PointerEvents::Push({engine::PointerPhase::Down, at, 0});
        engine::PointerEvents::Push({engine::PointerPhase::Down, at + glm::vec2(3, 0), 1});
        engine::PointerEvents::Push({engine::PointerPhase::Up, at, 0});
        engine::PointerEvents::Push({engine::PointerPhase::Up, at, 1});
    }
    runtime->Step();
    EXPECT_EQ(BlocksStanding(), before - 1);
    // More presses while the block slides out, at where it was.
    for (int frame = 0; frame < 20; ++frame) Press(at);
    EXPECT_EQ(BlocksStanding(), before - 1);
}

TEST_F(LevelPlayTest, APressOnAButtonOverABlockLeavesTheBlock) {
    Start({Level(DiceGameplayType::Classic, 6)});
    const int before = BlocksStanding();
    glm::vec2 at = ScreenPointOf(AllowedBlocks(true).front());

    // A full-screen canvas with a button under the press.
    engine::GameObject* hud = ui_test::MakeCanvas("hud");
    ui_test::RectLayout layout;
    layout.sizeDelta = {2000, 2000};
    engine::GameObject* go = ui_test::MakeElement("restart", hud, layout);
    go->AddComponent<engine::UiImage>();
    int clicks = 0;
    go->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });

    Press(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(BlocksStanding(), before);
    EXPECT_FALSE(inputLocked());
}

TEST_F(LevelPlayTest, APressOnTheUnlockedChestWins) {
    Start({Level(DiceGameplayType::Classic, 4, /*unlock=*/4), Level(DiceGameplayType::Classic, 4)});
    runtime->Advance(2.0f);  // the chest opens its lock
    game::Treasure* chest = tower()->treasure.get();
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(chest->isTreasureClickable);
    glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(chest->transform()->position());
    Press({screen.x, screen.y});
    EXPECT_EQ(state(), GameState::GameOverWin);
    EXPECT_EQ(manager().Progress.Level, 1);
}

// A whole level by presses alone, to a win by block count and to a fall.
TEST_F(LevelPlayTest, WholeLevelsEndInAWinOrAFallWithProgressAndAnalyticsKept) {
    struct Case {
        DiceGameplayType type;
        bool careful;
        GameState end;
        int levelAfter;
    };
    const Case cases[] = {
        {DiceGameplayType::Classic, true, GameState::GameOverWin, 1},
        {DiceGameplayType::Classic, false, GameState::GameOverLose, 0},
        {DiceGameplayType::Reroll, true, GameState::GameOverWin, 1},
        {DiceGameplayType::DoubleCoding, true, GameState::GameOverWin, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::DiceGameplayTypeNames().Name(c.type)) +
                     (c.careful ? " careful" : " reckless"));
        // A seed on which a careful player finds a safe block at every throw (Reroll faces may
        // all name blocks that bring the tower down, and there is no re-throw button yet).
        Start({Level(c.type, 5, /*unlock=*/0), Level(c.type, 5)}, 4);
        int moves = PlayOut(c.careful);
        EXPECT_GT(moves, 0);
        EXPECT_EQ(state(), c.end) << "after " << moves << " moves";
        EXPECT_EQ(manager().Progress.Level, c.levelAfter);

        const std::string analytics =
            ReadFile(env->data.path() / engine::JsonlAnalyticsClient::kFileName);
        const char* funnel = c.end == GameState::GameOverWin ? "level_complete" : "level_fail";
        EXPECT_NE(analytics.find(funnel), std::string::npos) << analytics;
        if (c.end == GameState::GameOverWin) {
            auto saved = game::PlayerProgressHelper::ReadPlayerProgress<game::PlayerProgress>();
            EXPECT_EQ(saved.Level, 1) << "a win is saved at once";
        }
        runtime.reset();
        env.reset();
    }
}

}  // namespace
