// AudioConfiguration: twenty lists of audio clip names (Audio.json, fields _clipsArray_0 to
// _clipsArray_19), one per sound. Nothing in the game plays them yet.
#pragma once

#include <string>
#include <vector>

#include "game/core/configuration.h"

namespace game {

// Holds the clip names of each sound in a member of its own, and binds every member to its JSON
// key and its sound index through one tuple. The position in that tuple is the index, so the
// tuple's order matters while the order of the member declarations does not. The count constant
// and the assertion below it keep the tuple at one entry per sound.
class AudioConfiguration : public ConfigurationKind<AudioConfiguration> {
  public:
    static constexpr int kSoundCount = 20;
    using Clips = std::vector<std::string>;
    Clips _clipsArray_0, _clipsArray_1, _clipsArray_2, _clipsArray_3, _clipsArray_4, _clipsArray_5,
        _clipsArray_6, _clipsArray_7, _clipsArray_8, _clipsArray_9, _clipsArray_10, _clipsArray_11,
        _clipsArray_12, _clipsArray_13, _clipsArray_14, _clipsArray_15, _clipsArray_16,
        _clipsArray_17, _clipsArray_18, _clipsArray_19;

    // The clip list of a sound index 0 to 19; null for any other index.
    const Clips* GetSoundArray(int soundIndex) const;

    // In sound-index order: GetSoundArray finds a list by its place here.
    using C = AudioConfiguration;
    // Each row repeats its number in the key, the member pointer and the description, and the
    // three must agree. The members share one type, so a row pointing at the wrong list still
    // compiles and would load one sound's clips into another's.
    static constexpr auto fields = std::tuple{
        engine::Field{"_clipsArray_0", &C::_clipsArray_0, "the clip names of sound 0"},
        engine::Field{"_clipsArray_1", &C::_clipsArray_1, "the clip names of sound 1"},
        engine::Field{"_clipsArray_2", &C::_clipsArray_2, "the clip names of sound 2"},
        engine::Field{"_clipsArray_3", &C::_clipsArray_3, "the clip names of sound 3"},
        engine::Field{"_clipsArray_4", &C::_clipsArray_4, "the clip names of sound 4"},
        engine::Field{"_clipsArray_5", &C::_clipsArray_5, "the clip names of sound 5"},
        engine::Field{"_clipsArray_6", &C::_clipsArray_6, "the clip names of sound 6"},
        engine::Field{"_clipsArray_7", &C::_clipsArray_7, "the clip names of sound 7"},
        engine::Field{"_clipsArray_8", &C::_clipsArray_8, "the clip names of sound 8"},
        engine::Field{"_clipsArray_9", &C::_clipsArray_9, "the clip names of sound 9"},
        engine::Field{"_clipsArray_10", &C::_clipsArray_10, "the clip names of sound 10"},
        engine::Field{"_clipsArray_11", &C::_clipsArray_11, "the clip names of sound 11"},
        engine::Field{"_clipsArray_12", &C::_clipsArray_12, "the clip names of sound 12"},
        engine::Field{"_clipsArray_13", &C::_clipsArray_13, "the clip names of sound 13"},
        engine::Field{"_clipsArray_14", &C::_clipsArray_14, "the clip names of sound 14"},
        engine::Field{"_clipsArray_15", &C::_clipsArray_15, "the clip names of sound 15"},
        engine::Field{"_clipsArray_16", &C::_clipsArray_16, "the clip names of sound 16"},
        engine::Field{"_clipsArray_17", &C::_clipsArray_17, "the clip names of sound 17"},
        engine::Field{"_clipsArray_18", &C::_clipsArray_18, "the clip names of sound 18"},
        engine::Field{"_clipsArray_19", &C::_clipsArray_19, "the clip names of sound 19"},
    };
    // Stops the build when a row is added or dropped without changing kSoundCount, for example 19
    // rows against 20. It checks the number only, not the order of the rows.
    static_assert(std::tuple_size_v<decltype(fields)> == kSoundCount);

    // Configuration::LoadAsset appends the extension to such a name, so it stays without one here.
    static constexpr const char* kAssetName = "Audio";
};

}  // namespace game
