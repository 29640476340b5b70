// The game's sounds in the real scene, with a recording audio output: a move is heard (the
// block, the new throw, the dice landing), the music plays, and each of the player's three
// settings silences its own output from the next sound on, and on again; a saved setting holds
// from the start of the next run.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/system/haptics.h"
#include "game/core/game_manager.h"
#include "game/level/block.h"
#include "game/sound/sound_bank.h"
#include "game/sound/sounds.h"
#include "play/sound_world.h"

namespace {

using game::SoundId;

class SoundPlayTest : public test_support::SoundWorld {
  protected:
    // Plays one allowed block and waits for the next throw.
    void Move() {
        std::vector<game::Block*> allowed = AllowedBlocks(true);
        ASSERT_FALSE(allowed.empty());
        Press(ScreenPointOf(allowed.front()));
        Settle();
    }
    int Heard(SoundId id) const {
        const auto& clips = game::Sounds::MadeBank()->Clips(id);
        return static_cast<int>(std::count_if(
            audio->record->played.begin(), audio->record->played.end(), [&](const auto& c) {
                return std::find(clips.begin(), clips.end(), c) != clips.end();
            }));
    }
    game::PlayerProgress& progress() { return manager().Progress; }
};

TEST_F(SoundPlayTest, AMoveIsHeardAndEachSettingSilencesItsOwnOutput) {
    StartLevel();
    ASSERT_NE(game::Sounds::MadeBank(), nullptr);
    EXPECT_EQ(audio->record->music, game::Sounds::MadeBank()->Music());
    EXPECT_NE(audio->record->music, nullptr);
    EXPECT_GE(Heard(SoundId::DiceRattle), 1);

    Move();
    EXPECT_EQ(Heard(SoundId::BlockPulled), 1);
    EXPECT_GE(Heard(SoundId::DiceLanded), 1);
    for (const engine::PlayOptions& o : audio->record->options) {
        EXPECT_NEAR(o.rate, 1.0f, 0.0401f);  // varied a little, never far
        EXPECT_LE(o.delay, 0.0151f);
    }
    const int tapsAfterAMove = haptics->counts->lightTaps;
    EXPECT_GE(tapsAfterAMove, 1);

    progress().sfxOn = false;
    progress().hapticOn = false;
    progress().musicOn = false;
    runtime->Step();
    const size_t playedBefore = audio->record->played.size();
    Move();
    EXPECT_EQ(audio->record->played.size(), playedBefore);
    EXPECT_EQ(haptics->counts->lightTaps, tapsAfterAMove);
    EXPECT_EQ(audio->record->music, nullptr);

    progress().sfxOn = true;
    progress().hapticOn = true;
    progress().musicOn = true;
    runtime->Step();
    EXPECT_EQ(audio->record->music, game::Sounds::MadeBank()->Music());
    Move();
    EXPECT_EQ(Heard(SoundId::BlockPulled), 2);
    EXPECT_GT(haptics->counts->lightTaps, tapsAfterAMove);
}

TEST_F(SoundPlayTest, MusicMadeANoteAFrameStartsOnceMadeAndOnlyThen) {
    onWorldMade = [this] {
        audio = std::make_unique<test_support::ScopedRecordingAudio>();
        game::Sounds::SpreadMusicMaking(1);
    };
    Start({Level(game::DiceGameplayType::Classic, 6)});
    ASSERT_NE(game::Sounds::MadeBank(), nullptr);
    EXPECT_EQ(audio->record->musicChanges, 1);
    EXPECT_EQ(audio->record->music, game::Sounds::MadeBank()->Music());
    ASSERT_NE(audio->record->music, nullptr);
    EXPECT_EQ(audio->record->music->samples,
              game::SoundBank().Music()->samples);  // the loop made at once
}

TEST_F(SoundPlayTest, SavedSettingsHoldFromTheStartOfTheNextRun) {
    savedRecord = game::PlayerProgress{};
    savedRecord->musicOn = false;
    savedRecord->sfxOn = false;
    savedRecord->hapticOn = false;
    StartLevel();
    EXPECT_EQ(audio->record->musicChanges, 0);
    Move();
    EXPECT_TRUE(audio->record->played.empty());
    EXPECT_EQ(haptics->counts->lightTaps + haptics->counts->failures, 0);
    EXPECT_FALSE(engine::Haptics::Enabled());
}

}  // namespace
