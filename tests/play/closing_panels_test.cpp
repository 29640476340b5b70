// A fast double tap on a panel's closing button, through the real game: the first tap closes
// the panel, and every later tap at the same point, in each frame of the panel's fade, is kept
// by the panel and pulls no block from the tower beneath.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/host/state_snapshot.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/core/physics_layers_configuration.h"
#include "game/gui/gameplay_screen.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/level/block.h"
#include "play/play_world.h"

namespace {

using game::DiceGameplayType;
using game::GameState;

// Three cases run through one loop. Each opens a panel in a newly started game, finds its closing
// button by name in the state snapshot, taps it, then keeps tapping the same point until the
// case's own check says the panel is gone. Comparing the block count before and after shows
// whether a tap reached the tower. The world is torn down after each pass.
class ClosingPanelsTest : public test_support::PlayWorld {
  protected:
    // Empty when the snapshot lists no such button. The test relies on both answers: a point
    // before the closing tap, and nothing once the panel has closed.
    std::optional<glm::vec2> ButtonAt(const std::string& name) const {
        for (const auto& b :
             app::TakeStateSnapshot(engine::Screen::width(), engine::Screen::height()).buttons)
            if (b.name == name) return b.tap;
        return std::nullopt;
    }
    // The ray meets the block layer alone and ignores the UI, so it finds a block even when a
    // panel's button is drawn over it.
    bool OverABlock(glm::vec2 p) const {
        auto hit = runtime->Service<engine::PhysicsWorld>().Raycast(
            engine::Camera::main()->ScreenPointToRay(glm::vec3(p, 0.0f)), 200.0f,
            game::PhysicsLayersConfiguration::instance().BlockLayerMask());
        return hit && hit->collider->gameObject()->GetComponent<game::Block>();
    }
    game::GameplayScreen* hud() const {
        for (const auto& s : game::GUIManager::instance().AllOpenedUIScreens)
            if (s && s->GUIScreenType == game::GUIScreenType::Gameplay)
                return s->GetComponent<game::GameplayScreen>();
        return nullptr;
    }
};

TEST_F(ClosingPanelsTest, ADoubleTapOnAClosingPanelsButtonTakesNoBlock) {
    struct Case {
        const char* button;
        std::function<void()> open;
        std::function<bool()> stillThere;  // drawn, fading or not
    };
    // Searches the scene's objects, not the manager's list of opened screens, so a screen counts
    // until its object is gone or marked for destruction.
    auto screenLive = [](game::GUIScreenType type) {
        return [type] {
            for (const auto& object : engine::Scene::Active()->objects())
                if (auto* s = object->GetComponent<game::GUIScreen>();
                    s && s->GUIScreenType == type && !object->IsDestroying())
                    return true;
            return false;
        };
    };
    const Case cases[] = {
        {"RuleCardCloseButton",
         [this] {
             // No press opens this panel: the card has to come up from the start itself, with the
             // flag cleared.
             ruleCardsSeen = false;
             savedRecord = game::PlayerProgress{};
             savedRecord->Level = 1;
             Start({Level(DiceGameplayType::Classic, 7), Level(DiceGameplayType::Reroll, 7)}, 3);
         },
         screenLive(game::GUIScreenType::RuleCard)},
        {"SettingsClose",
         [this] {
             Start({Level(DiceGameplayType::Classic, 7)}, 3);
             Press(*ButtonAt("SettingsButton"));
         },
         screenLive(game::GUIScreenType::Settings)},
        {"PlayOnButton",
         [this] {
             Start({Level(DiceGameplayType::Classic, 7)}, 3);
             // This pull comes before the standing count is taken, so it is not mistaken for a tap
             // that went through.
             Press(ScreenPointOf(AllowedBlocks(true).front()));
             Settle();
             Press(*ButtonAt("RestartButton"));
         },
         [this] { return hud()->restartConfirmGO->activeSelf(); }},
    };
    int overTheTower = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        c.open();
        runtime->Advance(0.5f);  // open, and past the buttons' lock against a double tap
        const std::optional<glm::vec2> at = ButtonAt(c.button);
        ASSERT_TRUE(at) << "the panel's button takes a tap";
        // Adds 0 or 1 per case; the final check needs at least one button with a block behind it.
        overTheTower += OverABlock(*at);
        const int standing = BlocksStanding();
        // The closing tap, then one at the same point in every frame while the panel is drawn.
        Press(*at);
        int frames = 0;
        // The check runs before each press, so tapping stops once the panel is gone. A panel that
        // vanished at once would leave the count at 0 and fail the next check, as no tap would
        // have met the fade.
        for (; frames < 120 && c.stillThere(); ++frames) Press(*at);
        EXPECT_GT(frames, 3) << "the panel fades out";
        runtime->Advance(1.0f);
        EXPECT_EQ(state(), GameState::Gameplay);
        EXPECT_EQ(BlocksStanding(), standing) << "a tap went through the fading panel";
        EXPECT_FALSE(ButtonAt(c.button)) << "the panel has closed";
        if (game::GameplayScreen* h = hud()) EXPECT_FALSE(h->RestartAsked());
        runtime.reset();
        env.reset();
        // Otherwise the rule card's record and cleared flag would carry over into the next case's
        // start.
        savedRecord.reset();
        ruleCardsSeen = true;
    }
    EXPECT_GT(overTheTower, 0) << "no button lies over the tower: the check shows nothing";
}

}  // namespace
