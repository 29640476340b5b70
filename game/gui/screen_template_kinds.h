// The component kinds and designer-event actions that the game's screen templates may use,
// beside the engine's (engine::UiTemplateKinds::Standard):
//   "screen"        GUIScreen: GUIScreenType, SortOrder, ShowAnimTime, CloseAnimTime,
//                   LockInputWhileOpen, ScreenIsInteractable and the four events
//   "safeArea"      QF_SafeAreaPanel (no values)
//   "hideForAds"    QF_HideForAds: MakeInvisible, MakeUnclickable
//   "destroyAfter"  DestroyGO: time, Particle, PooledObject
//   "tutorialHand"  TutorialHand: bobDistance, bobPeriod
// Actions: "GUIManager.ButtonOnClick", "ClosePopup" {delay}, "ForceVisibility" {value},
// "LockInteractable" (the last three on the event's own screen), "Haptics.LightTap".
#pragma once

#include "engine/ui/ui_template.h"

namespace game {

engine::UiTemplateKinds ScreenTemplateKinds();

}  // namespace game
