#include "app/shared/game_scene.h"

#include "game/core/game_manager.h"
#include "game/core/vela_analitics_manager.h"

namespace app {

void BuildGameScene(engine::Runtime& runtime) {
    engine::Scene& scene = runtime.scene();
    scene.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    scene.CreateGameObject("VelaAnaliticsManager")->AddComponent<game::VelaAnaliticsManager>();
}

}  // namespace app
