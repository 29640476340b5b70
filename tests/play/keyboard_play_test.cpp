// The game played from the keyboard alone: the focus moves over what a tap could take, Enter
// presses it through the same path as a tap, Esc opens and closes the settings panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/host/keyboard_focus.h"
#include "engine/platform/events/key_events.h"
#include "engine/scene/game_object.h"
#include "game/core/game_manager.h"
#include "game/level/block.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "play/play_world.h"

namespace {

using Focus = app::KeyboardFocus;

class KeyboardPlayTest : public test_support::PlayWorld {
  protected:
    void Key(const char* key) {
        engine::KeyEvents::Push({key});
        runtime->Step();
    }
    // Steps the focus with Right until it rests on `object`; false when it never does.
    bool FocusOn(const engine::GameObject* object) {
        for (int i = 0; i < 64; ++i) {
            if (focus->focused() == object) return true;
            Key("Right");
        }
        return false;
    }
    bool PanelOpen() const {
        const std::vector<Focus::Target> targets = Focus::Targets();
        return std::any_of(targets.begin(), targets.end(), [](const Focus::Target& t) {
            return t.object->name() == "SettingsClose";
        });
    }
    Focus* focus = nullptr;
};

TEST_F(KeyboardPlayTest, TheKeyboardAloneWinsALevel) {
    Start({Level(game::DiceGameplayType::Classic, 4, 2)});
    focus = engine::CreateGameObject("Keyboard")->AddComponent<Focus>();
    EXPECT_EQ(focus->focused(), nullptr) << "no focus before the first key";
    Key("Return");  // the first key shows the focus and presses nothing
    const int before = BlocksStanding();
    EXPECT_NE(focus->focused(), nullptr);
    EXPECT_EQ(BlocksStanding(), before);

    for (int move = 0; move < 40 && state() == game::GameState::Gameplay; ++move) {
        game::Treasure* chest = tower()->treasure.get();
        engine::GameObject* next = nullptr;
        if (chest && chest->isTreasureClickable) {
            next = chest->gameObject();
        } else {
            std::vector<game::Block*> safe = AllowedBlocks(true);
            ASSERT_FALSE(safe.empty()) << "stuck at move " << move;
            next = safe.front()->gameObject();
        }
        ASSERT_TRUE(FocusOn(next)) << "the focus never reached " << next->name();
        Key(move % 2 ? "Space" : "Return");
        Settle();
    }
    runtime->Advance(3.0f);  // the chest's coins have landed and the card has come
    EXPECT_EQ(state(), game::GameState::GameOverWin);
    EXPECT_LT(BlocksStanding(), before);

    // The win card's buttons take the focus (the map's, then the next level's), and Enter on
    // the next level's starts it.
    Key("Right");
    ASSERT_NE(focus->focused(), nullptr);
    for (int i = 0; i < 4 && focus->focused() && focus->focused()->name() != "NextLevelButton"; ++i)
        Key("Right");
    ASSERT_NE(focus->focused(), nullptr);
    EXPECT_EQ(focus->focused()->name(), "NextLevelButton");
    Key("Return");
    runtime->Advance(1.0f);
    EXPECT_EQ(state(), game::GameState::Gameplay);
}

TEST_F(KeyboardPlayTest, OnlyWhatATapCouldTakeGetsTheFocus) {
    Start({Level(game::DiceGameplayType::Classic, 4, 2)});
    std::vector<game::Block*> allowed = AllowedBlocks();
    std::vector<Focus::Target> targets = Focus::Targets();
    int blocks = 0;
    for (const Focus::Target& t : targets) {
        if (auto* block = t.object->GetComponent<game::Block>()) {
            ++blocks;
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), block), allowed.end())
                << t.object->name() << " is not allowed by the dice";
        }
        EXPECT_NE(t.object, tower()->treasure->gameObject()) << "the chest is still locked";
    }
    EXPECT_GT(blocks, 0);
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [](const Focus::Target& t) {
        return t.object->name() == "RestartButton";
    }));
}

TEST_F(KeyboardPlayTest, EscapeOpensTheSettingsAndClosesThemAndTheTowerIsShielded) {
    Start({Level(game::DiceGameplayType::Classic, 4, 2)});
    focus = engine::CreateGameObject("Keyboard")->AddComponent<Focus>();
    const int before = BlocksStanding();
    Key("Escape");
    runtime->Advance(0.5f);
    ASSERT_TRUE(PanelOpen());
    // With the panel open, no block has the focus, and Enter cannot reach the tower.
    for (const Focus::Target& t : Focus::Targets())
        EXPECT_EQ(t.object->GetComponent<game::Block>(), nullptr) << t.object->name();
    for (int i = 0; i < 6; ++i) {
        Key("Right");
        EXPECT_NE(focus->focused()->name(), "RestartButton");
    }
    Key("Escape");
    runtime->Advance(0.5f);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(BlocksStanding(), before);
    EXPECT_EQ(state(), game::GameState::Gameplay);
}

}  // namespace
