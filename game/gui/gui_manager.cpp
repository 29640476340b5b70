/*
 * Opens and closes whole screens as the game state changes. Each state message first brings up the
 * new state's screen and then closes the previous one's. AllOpenedUIScreens holds the screens that
 * count as open, and GetGUIScreen and RemoveGUIScreen keep at most one of each type in it.
 * towerFell carries one fact from the fall message to the lose screen, which then waits so the
 * fall can be seen.
 */
#include "game/gui/gui_manager.h"

#include <algorithm>

#include "engine/platform/system/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"
#include "game/core/gui_configuration.h"
#include "game/gui/gui_screen.h"
#include "game/gui/qf_gui_event_system_lock.h"

namespace game {

void GUIManager::OnEnable() {
    subscriptions_.Add<Message::PreGameStateChange>(this, &GUIManager::OnGameStatePreChange);
    subscriptions_.Add<Message::OnTowerFall>(this, &GUIManager::OnTowerFall);
}

void GUIManager::OnTowerFall(bool fall) {
    // Only ever raised here; entering Gameplay lowers it, so a fall in one level does not delay
    // the lose screen of the next.
    if (fall) towerFell = true;
}

void GUIManager::OpenLoseScreen() {
    // A loss without a fall gets a delay of zero and opens its screen within this call.
    const float delay = towerFell ? GUIConfiguration::instance().losePanelDelay : 0.0f;
    if (delay <= 0.0f) {
        GetGUIScreen(GUIScreenType::GameoverLose, true, true);
        return;
    }
    engine::Ref<GUIManager> self(this);
    engine::Tweens::DelayedCall(
        delay,
        [self] {
            // A restart or a new level meanwhile: that state's screens are up instead.
            if (self && GameManager::instance().GameState() == GameState::GameOverLose)
                self->GetGUIScreen(GUIScreenType::GameoverLose, true, true);
        },
        self);
}

void GUIManager::OnDisable() {
    subscriptions_.Clear();
}

// Has to run before any loop over the list, because those loops dereference each entry without a
// check.
void GUIManager::ForgetDestroyed() {
    std::erase_if(AllOpenedUIScreens,
                  [](const engine::Ref<GUIScreen>& screen) { return screen.IsGone(); });
}

GUIScreen* GUIManager::GetGUIScreen(GUIScreenType _guiScreenType, bool autoSetup, bool autoOpen) {
    ForgetDestroyed();
    // An open screen of this type is returned as it is; autoSetup and autoOpen then have no
    // effect.
    for (const engine::Ref<GUIScreen>& screen : AllOpenedUIScreens)
        if (screen->GUIScreenType == _guiScreenType) return screen.get();

    const GUIScreenEntry* entry = GUIConfiguration::instance().GetGUIScreen(_guiScreenType);
    engine::GameObject* copy =
        entry ? engine::Templates::Instantiate(entry->templateName) : nullptr;
    GUIScreen* screen = copy ? copy->GetComponent<GUIScreen>() : nullptr;
    if (!screen) {
        // A template without a GUIScreen component would otherwise leave an untracked copy in the
        // scene.
        if (copy) engine::Destroy(copy);
        engine::Log::Error(std::string("No GUIScreen prefab with _panelType: ") +
                           GUIScreenTypeNames().Name(_guiScreenType));
        return nullptr;
    }
    // Listed before setup and opening, so a request for the same type made during either finds
    // this screen instead of creating a second one.
    AllOpenedUIScreens.push_back(screen);
    if (autoSetup) screen->SetupPopup();
    if (autoOpen) screen->OpenPopup();
    return screen;
}

void GUIManager::RemoveGUIScreen(GUIScreenType _guiScreenType) {
    ForgetDestroyed();
    auto it = std::find_if(
        AllOpenedUIScreens.begin(), AllOpenedUIScreens.end(),
        [&](const engine::Ref<GUIScreen>& s) { return s->GUIScreenType == _guiScreenType; });
    if (it == AllOpenedUIScreens.end()) return;
    // Copied out first, since the erase below invalidates the iterator.
    engine::Ref<GUIScreen> screen = *it;
    // Taken off the list before it closes, so a screen still fading out is not handed back by
    // GetGUIScreen, and a new one of the same type can open beside it.
    AllOpenedUIScreens.erase(it);
    screen->ClosePopup();
}

void GUIManager::OnGameStatePreChange(GameState newGameState, GameState previousGameState) {
    switch (newGameState) {
        case GameState::Gameplay:
            towerFell = false;
            GetGUIScreen(GUIScreenType::Gameplay, true, true);
            break;
        case GameState::GameOverLose:
            OpenLoseScreen();
            break;
        case GameState::GameOverWin:
            GetGUIScreen(GUIScreenType::GameoverWin, true, true);
            break;
        default:
            break;
    }
    // Closing a screen that never opened is harmless: if the lose screen was still waiting out its
    // delay, RemoveGUIScreen finds no entry and returns.
    switch (previousGameState) {
        case GameState::Gameplay:
            RemoveGUIScreen(GUIScreenType::Gameplay);
            break;
        case GameState::GameOverWin:
            RemoveGUIScreen(GUIScreenType::GameoverWin);
            break;
        case GameState::GameOverLose:
            RemoveGUIScreen(GUIScreenType::GameoverLose);
            break;
        default:
            break;
    }
}

void GUIManager::ButtonOnClick() {
    // Does nothing when no lock instance exists.
    if (QF_GUIEventSystemLock* lock = QF_GUIEventSystemLock::instance()) lock->LockForTime();
}

}  // namespace game
