/*
 * Maps function keys to tools that act on the running game. AddDesignerKeys hooks Run into
 * KeyboardFocus, and Run looks up the object it needs in the active scene on each press, so no
 * pointer to a tower is kept between presses. Run's result tells whether the key belongs to a
 * tool, not whether the tool found anything to act on.
 */
#include "app/host/designer_keys.h"

#include "app/host/asset_reload.h"
#include "app/host/keyboard_focus.h"
#include "engine/platform/system/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/bus.h"
#include "game/core/player_progress.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/rules/level_manager.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/tower_view/block_visuals.h"
#include "game/tower_view/tower_animator.h"

namespace app {

namespace {

// Null when there is no active scene, no LevelManager in it or no tower at present; callers have
// to test for it.
game::Tower* CurrentTower() {
    engine::Scene* scene = engine::Scene::Active();
    auto* levels = scene ? scene->FindObjectOfType<game::LevelManager>() : nullptr;
    return levels ? levels->CurrentTower.get() : nullptr;
}

// Takes the look as a member function pointer, so F3 and F4 share one walk over the floors. Blocks
// without a BlockVisuals are passed over.
void ForEachBlockLook(void (game::BlockVisuals::*look)()) {
    game::Tower* tower = CurrentTower();
    if (!tower) return;
    for (int f = 0; f < tower->floorCount(); ++f)
        for (game::Block* block : tower->floor(f)->Blocks())
            if (auto* visuals =
                    block->gameObject()->GetComponentInChildren<game::BlockVisuals>(true))
                (visuals->*look)();
}

}  // namespace

const char* DesignerKeys::Help() {
    return "designer keys: F1 this list, F2 collect the chest, F3 normal look, F4 grayed look, "
           "F5 shake about z, F6 shake about x, F7 idle sway, F9 reload the level and template "
           "files, F12 clear all game data";
}

bool DesignerKeys::Run(const std::string& key) {
    if (key == "F1") {
        engine::Log::Info(Help());
    } else if (key == "F2") {
        game::Tower* tower = CurrentTower();
        // With no chest the key still counts as used, and nothing is logged.
        if (!tower || !tower->treasure) return true;
        engine::Log::Info("designer: collect the chest");
        tower->treasure->CollectTreasure();
    } else if (key == "F3" || key == "F4") {
        engine::Log::Info(key == "F3" ? "designer: normal look" : "designer: grayed look");
        ForEachBlockLook(key == "F3" ? &game::BlockVisuals::SetAsNormal
                                     : &game::BlockVisuals::SetAsGrayed);
    } else if (key == "F5" || key == "F6" || key == "F7") {
        game::TowerAnimator* animator =
            engine::Scene::Active()->FindObjectOfType<game::TowerAnimator>();
        if (!animator) return true;
        engine::Log::Info(std::string("designer: ") + (key == "F5"   ? "DEV_Animate_X"
                                                       : key == "F6" ? "DEV_Animate_Z"
                                                                     : "DEV_AnimateIdle_X"));
        if (key == "F5") animator->DEV_Animate_X();
        if (key == "F6") animator->DEV_Animate_Z();
        if (key == "F7") animator->DEV_AnimateIdle_X();
    } else if (key == "F9") {
        auto* reload = engine::Scene::Active()->FindObjectOfType<AssetReload>();
        if (!reload) return true;
        engine::Log::Info("designer: reload the level and template files");
        reload->Reload();
    } else if (key == "F12") {
        game::GameplayConfiguration::ClearAllGameFiles();  // logs "All data cleared!"
        // The record in memory goes too, or the next save would write it all back.
        game::GameManager::instance().Progress = game::PlayerProgress{};
        // Sent after the record is replaced, so a listener that reads the progress finds the fresh
        // one.
        game::Bus<game::Message::OnCoinUpdate>::Broadcast(false);
    } else {
        return false;
    }
    return true;
}

DesignerKeys* AddDesignerKeys(KeyboardFocus& focus) {
    auto* designer = focus.gameObject()->AddComponent<DesignerKeys>();
    // The Ref is tested on each call, so when it is empty the key is reported as unused. The
    // assignment replaces any handler that `otherKeys` held before.
    focus.otherKeys = [keys = engine::Ref<DesignerKeys>(designer)](const std::string& key) {
        return keys && keys->Run(key);
    };
    return designer;
}

}  // namespace app
