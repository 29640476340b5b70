/*
 * Drives the tutorial overlay from two bus messages: the change to Gameplay opens it, and the
 * count of removed blocks decides what it shows or hides. The count returns to 0 when the coming
 * state is anything but Gameplay, so each attempt starts over. StartStep1 stores the overlay's
 * TutorialScreen, which the later steps act on.
 */
#include "game/gui/tutorial_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_manager.h"
#include "game/gui/gui_screen.h"
#include "game/gui/tutorial_screen.h"

namespace game {

void TutorialManager::OnEnable() {
    subscriptions_.Add(Message::PreGameStateChange, this, &TutorialManager::OnGameStatePreChange);
    subscriptions_.Add(Message::OnBlockRemoved, this, &TutorialManager::OnBlockRemoved);
}

void TutorialManager::OnDisable() {
    subscriptions_.Clear();
}

void TutorialManager::OnGameStatePreChange(GameState newGameState, GameState) {
    if (newGameState != GameState::Gameplay) {
        blockCounter = 0;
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
    if (TutorialScreen* s = tutorialScreen.get()) s->ShowStep2();
    // A direct call sends this even without an overlay, whereas OnBlockRemoved gets here only with
    // a live one.
    Messenger<bool>::Broadcast(Message::OnRerollVisible, true);
}

void TutorialManager::StartStep3() {
    if (TutorialScreen* s = tutorialScreen.get()) s->ShowStep3();
}

void TutorialManager::OnBlockRemoved(engine::Ref<Block>, glm::vec3) {
    blockCounter += 1;
    TutorialScreen* s = tutorialScreen.get();
    if (!s || s->IsDestroying()) return;  // no overlay: removals are only counted
    // The hand goes after removal 1 and step 1 after removal 3. Step 2 lasts from removal 4 to 5,
    // and step 3 from 6 to 7; removal 2 and those past 7 change nothing.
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
            StartStep3();
            break;
        case 7:
            s->HideStep3();
            break;
        default:
            break;
    }
}

}  // namespace game
