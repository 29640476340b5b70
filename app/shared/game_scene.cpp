#include "app/shared/game_scene.h"

#include "app/shared/dice_scene.h"
#include "app/shared/game_templates.h"
#include "app/shared/level_checks.h"
#include "app/shared/view_setup.h"
#include "engine/physics/physics_world.h"
#include "game/core/game_manager.h"
#include "game/core/physics_layers_configuration.h"
#include "game/core/vela_analitics_manager.h"
#include "game/level/level_manager.h"
#include "game/physics/gameplay_gravity.h"
#include "engine/ui/ui_event_dispatcher.h"
#include "game/rules/gameplay_input.h"
#include "game/rules/gameplay_manager.h"
#include "game/rules/input_manager.h"
#include "game/tower_view/tower_animator.h"

namespace app {

void BuildGameScene(engine::Runtime& runtime) {
    RegisterGameTemplates();
    CheckLevelsCanBeBuilt();
    runtime.Service<engine::PhysicsWorld>().SetGround(
        game::PhysicsLayersConfiguration::instance().GroundHeight);

    engine::Scene& scene = runtime.scene();
    AddMainCameraAndLight(scene);
    AddDicePresentation(scene);
    scene.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    scene.CreateGameObject("VelaAnaliticsManager")->AddComponent<game::VelaAnaliticsManager>();
    scene.CreateGameObject("EventSystem")->AddComponent<engine::UiEventDispatcher>();
    engine::GameObject* input = scene.CreateGameObject("Input");
    input->AddComponent<game::InputManager>();
    input->AddComponent<game::GameplayInput>()->blockLayerMask =
        game::PhysicsLayersConfiguration::instance().BlockLayerMask();

    engine::GameObject* gameplay = scene.CreateGameObject("Gameplay");
    gameplay->AddComponent<game::GameplayGravity>();
    gameplay->AddComponent<game::TowerAnimator>();
    engine::GameObject* flow = scene.CreateGameObject("GameplayManager", gameplay->transform());
    flow->AddComponent<game::GameplayManager>();
    engine::GameObject* levelManager =
        scene.CreateGameObject("LevelManager", gameplay->transform());
    levelManager->AddComponent<game::LevelManager>();
}

}  // namespace app
