// ScreensWorld: a fixture for the screens: a runtime with the game manager, the screen manager
// and the real screen templates of the shipped assets, with gameplay tuning the test chooses
// (no tower, no rules: the screens are driven through the bus and their buttons). BusLog
// records, in order, the messages the screens send and hear.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "game/core/bus_subscriptions.h"
#include "game/core/core_test_env.h"
#include "game/core/game_state.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/gui_screen_type.h"
#include "game/gui/gui_screen.h"
#include "support/bus_probe.h"

namespace game {
class GameManager;
}  // namespace game

namespace test_support {

// One line per message: "LockInput(1)", "OnCoinUpdate(1)", "OnManualReroll",
// "OnRerollVisible(0)", "PreGameStateChange(Gameplay)".
class BusLog : public engine::Component {
  public:
    std::vector<std::string> lines;
    std::vector<std::string> Lines(const std::string& prefix) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnLockInput(bool locked) { lines.push_back("LockInput(" + std::to_string(locked) + ")"); }
    void OnCoinUpdate(bool anim) { lines.push_back("OnCoinUpdate(" + std::to_string(anim) + ")"); }
    void OnManualReroll() { lines.push_back("OnManualReroll"); }
    void OnRerollVisible(bool v) { lines.push_back("OnRerollVisible(" + std::to_string(v) + ")"); }
    void OnState(game::GameState state, game::GameState previous);
    game::BusSubscriptions subscriptions_;
};

class ScreensWorld : public BusTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Tuning used unless a test changes it before Start: BlockRemovedCoins 1, RerollCoinsCost
    // 30, TreasureCoins 100.
    game::GameplayConfiguration tuning;
    // Whether the scene has the tutorial manager (made before any HUD, as in the game).
    bool withTutorial = false;
    // Builds the scene with the record at `level` and `coins` and steps into Gameplay (the
    // HUD open and past its first frame).
    void Start(int level = 0, int coins = 0);
    // A fresh world for the next case of a table (the tuning is kept).
    void Reset();
    // The open screen of that type, or null.
    game::GUIScreen* Screen(game::GUIScreenType type) const;
    template <class T>
    T* ScreenComponent(game::GUIScreenType type) const {
        game::GUIScreen* screen = Screen(type);
        return screen ? screen->GetComponent<T>() : nullptr;
    }
    // Live copies of a component in the scene (screens open or closing), or objects by name.
    template <class T>
    int Count() const {
        int n = 0;
        for (const auto& go : runtime->scene().objects())
            if (!go->IsDestroying() && go->GetComponent<T>()) ++n;
        return n;
    }
    int CountNamed(const std::string& name) const;
    // Broadcasts OnBlockRemoved for no block, tapped at `hit`, then pays the block's coins
    // through the game manager as the block selection flow does.
    void RemoveBlock(glm::vec3 hit = glm::vec3(0.0f));
    // A press and release at the centre of an element of an open screen, then one frame.
    void PressCentreOf(const engine::Component* element);
    game::GameManager& manager() const;
    game::GameState state() const;

    std::unique_ptr<testenv::CoreEnvironment> env;
    std::unique_ptr<engine::Runtime> runtime;
    BusLog* log = nullptr;
};

}  // namespace test_support
