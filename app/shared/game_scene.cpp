#include "app/shared/game_scene.h"

#include "app/shared/game_templates.h"
#include "app/shared/level_checks.h"
#include "app/shared/view_setup.h"
#include "engine/physics/physics_world.h"
#include "game/core/game_manager.h"
#include "game/core/vela_analitics_manager.h"
#include "game/level/level_manager.h"
#include "game/physics/gameplay_gravity.h"
#include "game/rules/gameplay_manager.h"

namespace app {

void BuildGameScene(engine::Runtime& runtime) {
    RegisterGameTemplates();
    CheckLevelsCanBeBuilt();
    runtime.Service<engine::PhysicsWorld>().SetGround(GroundHeight());

    engine::Scene& scene = runtime.scene();
    AddMainCameraAndLight(scene);
    scene.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    scene.CreateGameObject("VelaAnaliticsManager")->AddComponent<game::VelaAnaliticsManager>();

    engine::GameObject* gameplay = scene.CreateGameObject("Gameplay");
    gameplay->AddComponent<game::GameplayGravity>();
    engine::GameObject* flow = scene.CreateGameObject("GameplayManager", gameplay->transform());
    flow->AddComponent<game::GameplayManager>();
    engine::GameObject* levelManager =
        scene.CreateGameObject("LevelManager", gameplay->transform());
    levelManager->AddComponent<game::LevelManager>();
}

}  // namespace app
