#include "game/gui/tutorial_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/gui/tutorial_screen.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"

namespace game {

void TutorialManager::OnEnable() {
    subscriptions_.Add<Message::PreGameStateChange>(this, &TutorialManager::OnGameStatePreChange);
    subscriptions_.Add<Message::OnBlockRemoved>(this, &TutorialManager::OnBlockRemoved);
    subscriptions_.Add<Message::OnTowerReady>(this, &TutorialManager::OnTowerReady);
}

void TutorialManager::OnTowerReady(engine::Ref<Tower> tower) {
    tower_ = tower;
}

bool TutorialManager::ChestOpen() const {
    const Tower* tower = tower_.get();
    const Treasure* chest = tower ? tower->treasure.get() : nullptr;
    return chest && chest->isTreasureClickable && !chest->collected();
}

void TutorialManager::Update() {
    // The chest may open before the sixth pull: its hint comes then.
    if (!step3Shown_ && tutorialScreen && blockCounter < 7 && ChestOpen()) StartStep3();
}

void TutorialManager::OnDisable() {
    subscriptions_.Clear();
}

void TutorialManager::OnGameStatePreChange(GameState newGameState, GameState) {
    if (newGameState != GameState::Gameplay) {
        blockCounter = 0;
        step3Shown_ = false;
        GUIManager::instance().RemoveGUIScreen(GUIScreenType::Tutorial);
        return;
    }
    if (!GameManager::instance().TutorialLevel()) {
        // Levels only go up: the tutorial is over for this run.
        engine::Destroy(gameObject());
        return;
    }
    if (tutrialStep == 0) StartStep1();
}

void TutorialManager::StartTutorial() {
    if (tutrialStep == 0) StartStep1();
}

void TutorialManager::StartStep1() {
    GUIScreen* screen = GUIManager::instance().GetGUIScreen(GUIScreenType::Tutorial, true, true);
    // Stays null when there is no screen or it lacks the component; the later steps then leave the
    // overlay alone.
    tutorialScreen = screen ? screen->GetComponent<TutorialScreen>() : nullptr;
}

void TutorialManager::StartStep2() {
    // Once the chest is open there is no need to buy dice: its hint stays alone.
    if (TutorialScreen* s = tutorialScreen.get(); s && !step3Shown_) s->ShowStep2();
    Bus<Message::OnRerollVisible>::Broadcast(true);
}

void TutorialManager::StartStep3() {
    if (step3Shown_) return;
    step3Shown_ = true;
    if (TutorialScreen* s = tutorialScreen.get()) s->ShowStep3();
}

void TutorialManager::OnBlockRemoved(engine::Ref<Block>, glm::vec3) {
    blockCounter += 1;
    TutorialScreen* s = tutorialScreen.get();
    if (!s || s->IsDestroying()) return;  // no overlay: removals are only counted
    switch (blockCounter) {
        case 1:
            s->HideHand();
            break;
        case 3:
            s->HideStep1();
            break;
        case 4:
            StartStep2();
            break;
        case 5:
            s->HideStep2();
            break;
        case 6:
            // The hint speaks of the open chest: it waits for the chest to open.
            if (ChestOpen()) StartStep3();
            break;
        case 7:
            s->HideStep3();
            break;
        default:
            break;
    }
}

}  // namespace game
