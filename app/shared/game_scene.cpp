/*
 * Loads the configuration, registers the object templates, checks that the levels and screens can
 * be made from them, and then creates the game's manager objects. BuildGameScene runs the loading
 * and checks first, so a refused asset throws before it adds anything to the scene. Inside
 * RegisterAndCheckAssets the order matters too: the templates take layers and the ground height
 * from the loaded configuration, and the checks ask the template registry, which must be filled by
 * then.
 */
#include "app/shared/game_scene.h"

#include "app/shared/game_templates.h"
#include "app/shared/view_setup.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/json_asset.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui_event_dispatcher.h"
#include "game/core/assets_configuration.h"
#include "game/core/game_manager.h"
#include "game/core/gui_configuration.h"
#include "game/core/levels_configuration.h"
#include "game/core/physics_layers_configuration.h"
#include "game/core/vela_analitics_manager.h"
#include "game/gui/gui_manager.h"
#include "game/gui/qf_gui_event_system_lock.h"
#include "game/gui/tutorial_manager.h"
#include "game/level/level_manager.h"
#include "game/physics/gameplay_gravity.h"
#include "game/rules/gameplay_input.h"
#include "game/rules/gameplay_manager.h"
#include "game/rules/input_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/attribution_manager.h"
#include "game/services/services_settings.h"

namespace app {

namespace {

// Every template the levels name must exist, and every level must find a look for each
// colour and shape it deals; otherwise the game stops here, naming the file and the field.
void CheckLevelsCanBeBuilt() {
    const game::AssetsConfiguration& assets = game::AssetsConfiguration::instance();
    std::string assetsFile = (game::Configuration::ConfigurationFolder() / "Assets.json").string();
    const std::pair<const char*, const std::string&> templates[] = {
        {"TowerPrefab", assets.TowerPrefab}, {"BlockPrefab", assets.BlockPrefab}};
    for (const auto& [field, name] : templates)
        if (!engine::Templates::Has(name))
            throw engine::AssetError(assetsFile, field, "no template named \"" + name + "\"");
    const game::LevelsConfiguration& levels = game::LevelsConfiguration::instance();
    // An empty level list is accepted only when the development level is switched on.
    if (levels.AllLevels.empty() && !levels.useDevLevel)
        throw engine::AssetError(
            (game::Configuration::ConfigurationFolder() / "Levels.json").string(), "AllLevels",
            "must name at least one level");
    // The development level is checked whenever it is loaded, even if useDevLevel is off. It joins
    // a copy, so the configured list does not grow.
    std::vector<game::LevelSOPtr> all = levels.AllLevels;
    if (levels.devLevel) all.push_back(levels.devLevel);
    for (const game::LevelSOPtr& level : all) {
        // The error points at the level's own file, built from its name: a level called "Cave" is
        // reported as Cave.json in the levels folder.
        if (!engine::Templates::Has(level->TreasurePrefab))
            throw engine::AssetError(
                (game::Configuration::LevelsFolder() / (level->name + ".json")).string(),
                "TreasurePrefab", "no template named \"" + level->TreasurePrefab + "\"");
        assets.CheckCovers(*level);
    }
}

// Every screen the list names must have a template.
void CheckScreensCanBeMade() {
    const auto& screens = game::GUIConfiguration::instance().AllGUIScreens;
    // The index counts from 0, so a bad second screen is reported as AllGUIScreens[1].template.
    for (size_t i = 0; i < screens.size(); ++i)
        if (!engine::Templates::Has(screens[i].templateName))
            throw engine::AssetError(
                (game::Configuration::ConfigurationFolder() / "GUI.json").string(),
                "AllGUIScreens[" + std::to_string(i) + "].template",
                "no template named \"" + screens[i].templateName + "\"");
}

}  // namespace

// Can run without a scene or runtime, as a check of the assets alone. Throws engine::AssetError at
// the first problem found in the levels or screens, so later ones show up only once that is
// mended.
void RegisterAndCheckAssets() {
    game::Configuration::LoadAll();
    game::ServicesSettings::instance();
    RegisterGameTemplates();
    CheckLevelsCanBeBuilt();
    CheckScreensCanBeMade();
}

void BuildGameScene(engine::Runtime& runtime) {
    RegisterAndCheckAssets();
    const game::ServicesSettings& services = game::ServicesSettings::instance();
    // The physics ground and the tower's framing depth both come from this GroundHeight; setting a
    // different number here would separate the floor that stops blocks from the one the view is
    // framed for.
    runtime.Service<engine::PhysicsWorld>().SetGround(
        game::PhysicsLayersConfiguration::instance().GroundHeight);

    engine::Scene& scene = runtime.scene();
    AddMainCameraAndLight(scene);
    scene.CreateGameObject("GameManager")->AddComponent<game::GameManager>();
    scene.CreateGameObject("VelaAnaliticsManager")->AddComponent<game::VelaAnaliticsManager>();
    engine::GameObject* eventSystem = scene.CreateGameObject("EventSystem");
    eventSystem->AddComponent<engine::UiEventDispatcher>();
    eventSystem->AddComponent<game::QF_GUIEventSystemLock>();
    scene.CreateGameObject("GUIManager")->AddComponent<game::GUIManager>();
    // Before any HUD on the bus: it hears each removal first.
    scene.CreateGameObject("TutorialManager")->AddComponent<game::TutorialManager>();
    engine::GameObject* input = scene.CreateGameObject("Input");
    input->AddComponent<game::InputManager>();
    // Comes from the same configuration that gives the Block template its layer, so the input's
    // mask and the blocks are changed in one place.
    input->AddComponent<game::GameplayInput>()->blockLayerMask =
        game::PhysicsLayersConfiguration::instance().BlockLayerMask();

    engine::GameObject* gameplay = scene.CreateGameObject("Gameplay");
    gameplay->AddComponent<game::GameplayGravity>();
    // Both managers below hang under "Gameplay", so their parent has to be created before them.
    engine::GameObject* flow = scene.CreateGameObject("GameplayManager", gameplay->transform());
    flow->AddComponent<game::GameplayManager>();
    engine::GameObject* levelManager =
        scene.CreateGameObject("LevelManager", gameplay->transform());
    levelManager->AddComponent<game::LevelManager>();

    // The key is assigned once AddComponent has returned, so code that runs inside that call
    // cannot see it yet. The same holds for the token below.
    scene.CreateGameObject("AdsManager")->AddComponent<game::AdsManager>()->sdkKey =
        services.sdkKey;
    scene.CreateGameObject("AttributionManager")
        ->AddComponent<game::AttributionManager>()
        ->androidAppToken = services.androidAppToken;
}

}  // namespace app
