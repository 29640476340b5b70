/*
 * Checks the designer files, sets up text comfort and physics, and then creates the scene's
 * starting objects in a fixed order. The checks throw on a bad file, so they run before anything
 * is added to the scene. Later steps lean on earlier ones: the dice need the main camera, and the
 * gameplay managers need their parent object.
 */
#include "app/scene/game_scene.h"


#include "app/scene/dice_scene.h"
#include "app/scene/level_checks.h"
#include "app/scene/view_setup.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_event_dispatcher.h"
#include "game/core/comfort_settings.h"
#include "game/core/game_manager.h"
#include "game/core/physics_layers_configuration.h"
#include "game/core/vela_analitics_manager.h"
#include "game/gui/announcer.h"
#include "game/gui/gui_manager.h"
#include "game/gui/qf_gui_event_system_lock.h"
#include "game/gui/rule_cards.h"
#include "game/gui/tutorial_manager.h"
#include "game/rules/level_manager.h"
#include "game/physics/gameplay_gravity.h"
#include "game/rules/gameplay_input.h"
#include "game/rules/gameplay_manager.h"
#include "game/rules/input_manager.h"
#include "game/rules/move_haptics.h"
#include "game/tower_view/tower_animator.h"
#include "game/services/ads_manager.h"
#include "game/services/attribution_manager.h"
#include "game/services/services_settings.h"
#include "game/sound/game_sounds.h"

namespace app {

void BuildGameScene(engine::Runtime& runtime) {
    // Comes first because it loads the configurations and registers the templates; the settings
    // and instances read below depend on that.
    RegisterAndCheckAssets();
    // Before the first screen: its labels lay out at the chosen size.
    game::ComfortSettings::ApplyAtStart();
    const game::ServicesSettings& services = game::ServicesSettings::instance();
    // The ground height comes from the same configuration value that RegisterTower negates for the
    // camera framing, so the physics floor and the framed floor agree.
    runtime.Service<engine::PhysicsWorld>().SetGround(
        game::PhysicsLayersConfiguration::instance().GroundHeight);
    // A falling block moves about 0.08 units in a sixtieth of a second and sank that deep into
    // what it hit; in quarter steps a collapse stays within resting contact.
    runtime.Service<engine::PhysicsWorld>().SetSubsteps(4);

    engine::Scene& scene = runtime.scene();
    // Must come before the dice: AddDicePresentation removes the dice layer from the main camera's
    // mask, and with no main camera it would skip that step silently.
    AddMainCameraAndLight(scene);
    AddDicePresentation(scene);
    scene.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    scene.CreateGameObject("VelaAnaliticsManager")->AddComponent<game::VelaAnaliticsManager>();
    engine::GameObject* eventSystem = scene.CreateGameObject("EventSystem");
    eventSystem->AddComponent<engine::UiEventDispatcher>();
    eventSystem->AddComponent<game::QF_GUIEventSystemLock>();
    scene.CreateGameObject("GUIManager")->AddComponent<game::GUIManager>();
    scene.CreateGameObject("GameSounds")->AddComponent<game::GameSounds>();
    scene.CreateGameObject("Announcer")->AddComponent<game::Announcer>();
    // Before any HUD on the bus: it hears each removal first.
    scene.CreateGameObject("TutorialManager")->AddComponent<game::TutorialManager>();
    scene.CreateGameObject("RuleCards")->AddComponent<game::RuleCards>();
    engine::GameObject* input = scene.CreateGameObject("Input");
    input->AddComponent<game::InputManager>();
    // The mask is assigned after AddComponent returns, so code that runs inside AddComponent
    // cannot see it yet.
    input->AddComponent<game::GameplayInput>()->blockLayerMask =
        game::PhysicsLayersConfiguration::instance().BlockLayerMask();

    // Parent of the flow and level manager objects below, so it has to exist before them.
    engine::GameObject* gameplay = scene.CreateGameObject("Gameplay");
    gameplay->AddComponent<game::GameplayGravity>();
    gameplay->AddComponent<game::TowerAnimator>();
    gameplay->AddComponent<game::MoveHaptics>();
    engine::GameObject* flow = scene.CreateGameObject("GameplayManager", gameplay->transform());
    flow->AddComponent<game::GameplayManager>();
    engine::GameObject* levelManager =
        scene.CreateGameObject("LevelManager", gameplay->transform());
    levelManager->AddComponent<game::LevelManager>();

    // As with the input mask, the key is set only once the component has been added; the same goes
    // for the token below.
    scene.CreateGameObject("AdsManager")->AddComponent<game::AdsManager>()->sdkKey =
        services.sdkKey;
    scene.CreateGameObject("AttributionManager")
        ->AddComponent<game::AttributionManager>()
        ->androidAppToken = services.androidAppToken;
}

}  // namespace app
