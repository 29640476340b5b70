// Sounds: plays the game's sounds on engine::Audio as the player's settings allow. Play picks
// one clip of the sound's list and varies its pitch and start a little; the music follows
// musicOn from the next frame. With no audio output it does nothing and makes no clips.
// Main thread only.
#pragma once

#include "game/sound/sound_id.h"

namespace game {

class Sounds {
  public:
    // An effect, unless sfxOn is off.
    static void Play(SoundId id);
    // Starts or stops the music as musicOn asks (the game calls this every frame), and passes
    // hapticOn to the haptics facility.
    static void ApplySettings();
    // Makes the music loop `notesPerFrame` notes a frame (each ApplySettings), starting it once
    // made, instead of all at once when it is first asked for (0). The browser asks for this:
    // its first frame need not wait a tenth of a second for music not heard before a touch.
    static void SpreadMusicMaking(int notesPerFrame);

    // The clips this world's sounds come from, null until the first sound made them (tests).
    static class SoundBank* MadeBank();
};

}  // namespace game
