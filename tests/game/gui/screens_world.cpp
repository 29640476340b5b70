/*
 * Builds a small running game around the screens and lets a test drive it through the bus, the
 * game manager and pointer presses. SetUp fills the tuning and calls Reset, which makes the
 * environment and an empty runtime; Start then installs the tuning, builds the scene and steps it
 * into Gameplay. Changes to the tuning or to withTutorial therefore belong before Start, and each
 * Reset needs a new Start. BusLog sits in the same scene and writes down messages while it is
 * enabled.
 */
#include "game/gui/screens_world.h"

#include "app/recipes/template_recipes.h"
#include "engine/input/input_system.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_dispatcher.h"
#include "game/core/configuration.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/game_state.h"
#include "game/gui/gui_manager.h"
#include "game/gui/qf_gui_event_system_lock.h"
#include "game/gui/tutorial_manager.h"
#include "game/level/block.h"

namespace test_support {

// A line counts only if it begins with the prefix: "LockInput" finds both "LockInput(1)" and
// "LockInput(0)", in the order they came.
std::vector<std::string> BusLog::Lines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

void BusLog::OnEnable() {
    subscriptions_.Add<game::Message::LockInput>(this, &BusLog::OnLockInput);
    subscriptions_.Add<game::Message::OnCoinUpdate>(this, &BusLog::OnCoinUpdate);
    subscriptions_.Add<game::Message::OnManualReroll>(this, &BusLog::OnManualReroll);
    subscriptions_.Add<game::Message::OnRerollVisible>(this, &BusLog::OnRerollVisible);
    subscriptions_.Add<game::Message::PreGameStateChange>(this, &BusLog::OnState);
}

// Leaves no handler on the bus for a log that is gone; the empty-bus check in Reset would report
// one.
void BusLog::OnDisable() {
    subscriptions_.Clear();
}

void BusLog::OnState(game::GameState state, game::GameState) {
    lines.push_back("PreGameStateChange(" + std::string(game::GameStateName(state)) + ")");
}

void ScreensWorld::SetUp() {
    BusTest::SetUp();
    tuning.BlockRemovedCoins = 1;
    tuning.RerollCoinsCost = 30;
    tuning.TreasureCoins = 100;
    Reset();
}

void ScreensWorld::Reset() {
    // The runtime goes before the environment it ran in, and only then must the bus be empty, so a
    // subscription left over from one case shows up before the next begins.
    runtime.reset();
    env.reset();
    EXPECT_BUS_EMPTY();
    env = std::make_unique<testenv::CoreEnvironment>();
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    runtime = std::make_unique<engine::Runtime>();
    log = nullptr;
}

void ScreensWorld::TearDown() {
    runtime.reset();
    env.reset();
    BusTest::TearDown();
}

void ScreensWorld::Start(int level, int coins) {
    game::GameplayConfiguration::SetInstance(tuning);
    app::RegisterGameplayScreen();
    app::RegisterWinScreen();
    app::RegisterLoseScreen();
    app::RegisterTutorialScreen();
    runtime->Service<engine::InputSystem>();  // presses reach the UI
    engine::Scene& scene = runtime->scene();
    // Made before the other components, so it also hears the state changes of the start-up.
    log = scene.CreateGameObject("BusLog")->AddComponent<BusLog>();
    engine::GameObject* events = scene.CreateGameObject("EventSystem");
    events->AddComponent<engine::UiEventDispatcher>();
    events->AddComponent<game::QF_GUIEventSystemLock>();
    scene.CreateGameObject("GUIManager")->AddComponent<game::GUIManager>();
    if (withTutorial)
        scene.CreateGameObject("TutorialManager")->AddComponent<game::TutorialManager>();
    auto* gm = scene.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    // Set before the first step, so the level opens with this record.
    gm->Progress.Level = level;
    gm->Progress.coins = coins;
    // Ends as soon as Gameplay is reached, and after 10 frames at the latest, so a start that gets
    // stuck cannot hang the test.
    for (int i = 0; i < 10 && state() != game::GameState::Gameplay; ++i) runtime->Step();
    runtime->Step();  // the HUD's first frame
}

// Goes by the manager's open list, so a screen that is fading out is no longer found.
game::GUIScreen* ScreensWorld::Screen(game::GUIScreenType type) const {
    for (const auto& screen : game::GUIManager::instance().AllOpenedUIScreens)
        if (screen && screen->GUIScreenType == type) return screen.get();
    return nullptr;
}

int ScreensWorld::CountNamed(const std::string& name) const {
    int n = 0;
    for (const auto& go : runtime->scene().objects())
        if (!go->IsDestroying() && go->name() == name) ++n;
    return n;
}

void ScreensWorld::RemoveBlock(glm::vec3 hit) {
    // Listeners hear of the removal before its coin is paid: with 1 coin a block, those of the
    // fourth removal still see 3 coins.
    game::Bus<game::Message::OnBlockRemoved>::Broadcast(nullptr, hit);
    manager().SettleCoins(game::GameplayConfiguration::instance().BlockRemovedCoins);
}

void ScreensWorld::PressCentreOf(const engine::Component* element) {
    auto* rt = element->GetComponent<engine::RectTransform>();
    engine::UiFrame f = rt->ComputeFrame(engine::Screen::width(), engine::Screen::height());
    // The centre is taken in the element's own frame and then turned into screen coordinates.
    // Press and release share that point and one frame.
    glm::vec2 at = f.ToScreen(f.rectMin + f.rectSize * 0.5f);
    engine::PointerEvents::Push({engine::PointerPhase::Down, at, 0});
    engine::PointerEvents::Push({engine::PointerPhase::Up, at, 0});
    runtime->Step();
}

game::GameManager& ScreensWorld::manager() const {
    return game::GameManager::instance();
}

game::GameState ScreensWorld::state() const {
    return manager().GameState();
}

}  // namespace test_support
