// ReducedMotion: whether decorative motion is calmed, for the player who chose it or whose
// system asks for it (the page's prefers-reduced-motion). A setting of the world, inherited by
// a world made inside it. Particle systems and UI emitters read it when they are played; the
// game's shakes, sway, hop and camera ease ask On() and jump to their end instead. Decorative
// tweens that do run are marked, so a test or the state hook can count them.
#pragma once

#include "engine/tween/tween.h"

namespace engine::ReducedMotion {

// The player's choice or the system's wish.
bool On();
bool Chosen();
void SetChosen(bool on);
bool System();
void SetSystem(bool on);

// Counts `tween` as decorative motion while it runs; returns it for chaining.
Tween Mark(Tween tween);
// Marked tweens of the current world still running (paused ones included).
int RunningTweens();

}  // namespace engine::ReducedMotion
