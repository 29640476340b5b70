// SoundWorld: the real game scene (PlayWorld) with its sounds recorded and its haptics counted
// instead of played, for the tests of what the player hears and feels.
#pragma once

#include <memory>

#include "play/play_world.h"
#include "support/counting_haptics.h"
#include "support/recording_audio.h"

namespace test_support {

class SoundWorld : public PlayWorld {
  protected:
    // A Classic level of six floors, with sound, half a second in.
    void StartLevel() {
        onWorldMade = [this] {
            audio = std::make_unique<ScopedRecordingAudio>();
            haptics = std::make_unique<ScopedCountingHaptics>();
        };
        Start({Level(game::DiceGameplayType::Classic, 6)});
        runtime->Advance(0.5f);
    }
    void TearDown() override {
        audio.reset();
        haptics.reset();
        PlayWorld::TearDown();
    }

    std::unique_ptr<ScopedRecordingAudio> audio;
    std::unique_ptr<ScopedCountingHaptics> haptics;
};

}  // namespace test_support
