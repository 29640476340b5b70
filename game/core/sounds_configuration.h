// SoundsConfiguration: how the game's sounds are made and mixed (Sounds.json): the parameters
// of every named clip the Audio lists name, the music loop, the mixer's limiter and voices, the
// volumes and how much each play varies in pitch and timing so repeats do not grate.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/synth.h"
#include "game/core/configuration.h"

namespace game {

namespace sound_fields {

using engine::Field;
using engine::Float;
using engine::List;
using engine::Nested;
using engine::Presence;

// Rules shared by the tables below, so a change to one reaches every field that names it:
// kSeconds, for instance, bounds start and attack in both layer kinds and also the music's
// padAttack.
inline constexpr Float kSeconds{0.0f, 60.0f};
// Starts at 0 where frequency and cutoff start at 20, so endFrequency and endCutoff may be 0
// although their partners may not.
inline constexpr Float kHertz{0.0f, 20000.0f};
inline constexpr Float kLevel{0.0f, 1.0f};
inline constexpr Float kPerSecond{0.0f, 10000.0f};
// Takes kLevel as the rule for one element; tones, the pad and the pluck share it.
inline constexpr List<Float> kOvertones{kLevel, 16};

// Each entry ties a JSON key to the member it fills and, where one is given, to the rule for its
// value. kClip takes this tuple as a template argument, so it has to be constexpr and declared
// before kClip.
inline constexpr auto kTone = std::tuple{
    Field{"frequency", &engine::ToneLayer::frequency, Float{20.0f, 20000.0f}},
    Field{"endFrequency", &engine::ToneLayer::endFrequency, kHertz},
    Field{"gain", &engine::ToneLayer::gain, kLevel},
    Field{"start", &engine::ToneLayer::start, kSeconds},
    Field{"attack", &engine::ToneLayer::attack, kSeconds},
    Field{"decay", &engine::ToneLayer::decay, kPerSecond},
    Field{"overtones", &engine::ToneLayer::overtones, kOvertones},
};
inline constexpr auto kNoise = std::tuple{
    Field{"cutoff", &engine::NoiseLayer::cutoff, Float{20.0f, 20000.0f}},
    Field{"endCutoff", &engine::NoiseLayer::endCutoff, kHertz},
    Field{"gain", &engine::NoiseLayer::gain, kLevel},
    Field{"start", &engine::NoiseLayer::start, kSeconds},
    Field{"attack", &engine::NoiseLayer::attack, kSeconds},
    Field{"decay", &engine::NoiseLayer::decay, kPerSecond},
};
// The name is Required because both Find and the uniqueness check work by it. The lower bounds of
// length, fadeIn and fadeOut lie above 0, so a zero in one of them is outside its range.
inline constexpr auto kClip = std::tuple{
    Field{"name", &engine::ClipParams::name, engine::Text{"must name the clip"},
          Presence::Required},
    Field{"length", &engine::ClipParams::length, Float{0.01f, 10.0f}},
    Field{"peak", &engine::ClipParams::peak, kLevel},
    Field{"fadeIn", &engine::ClipParams::fadeIn, Float{0.001f, 1.0f}},
    Field{"fadeOut", &engine::ClipParams::fadeOut, Float{0.001f, 5.0f}},
    Field{"tones", &engine::ClipParams::tones, List<Nested<engine::ToneLayer, kTone>>{{}, 16}},
    Field{"noises", &engine::ClipParams::noises, List<Nested<engine::NoiseLayer, kNoise>>{{}, 16}},
};
// A chord is itself a list of Ints with the bounds 12 and 108, so chords is an array of arrays,
// such as [[60, 64, 67], [57, 60, 64]]. The name, unlike a clip's, is not marked Required.
inline constexpr auto kMusic = std::tuple{
    Field{"name", &engine::MusicParams::name},
    Field{"tempo", &engine::MusicParams::tempo, Float{20.0f, 240.0f}},
    Field{"beatsPerChord", &engine::MusicParams::beatsPerChord, engine::Int{1, 16}},
    Field{"chords", &engine::MusicParams::chords,
          List<List<engine::Int>>{{engine::Int{12, 108}, 8}, 32}},
    Field{"peak", &engine::MusicParams::peak, kLevel},
    Field{"padGain", &engine::MusicParams::padGain, kLevel},
    Field{"padAttack", &engine::MusicParams::padAttack, kSeconds},
    Field{"padRelease", &engine::MusicParams::padRelease, Float{0.01f, 10.0f}},
    Field{"padOvertones", &engine::MusicParams::padOvertones, kOvertones},
    Field{"bassGain", &engine::MusicParams::bassGain, kLevel},
    Field{"pluckGain", &engine::MusicParams::pluckGain, kLevel},
    Field{"pluckDecay", &engine::MusicParams::pluckDecay, Float{0.1f, 100.0f}},
    Field{"pluckOvertones", &engine::MusicParams::pluckOvertones, kOvertones},
};
// maxVoices starts at 1 and limiterThreshold above 0, while musicFade may be 0.
inline constexpr auto kMixer = std::tuple{
    Field{"maxVoices", &engine::MixerSettings::maxVoices, engine::Int{1, 128}},
    Field{"limiterThreshold", &engine::MixerSettings::limiterThreshold, Float{0.05f, 1.0f}},
    Field{"limiterRelease", &engine::MixerSettings::limiterRelease, Float{0.001f, 5.0f}},
    Field{"musicFade", &engine::MixerSettings::musicFade, Float{0.0f, 10.0f}},
};

}  // namespace sound_fields

// Passing itself to its base lets the base reach fields, CheckRecord and kAssetName as static
// members, with no virtual calls.
class SoundsConfiguration : public ConfigurationKind<SoundsConfiguration> {
  public:
    // Find returns a pointer into this vector, so adding or removing clips can leave such a
    // pointer dangling.
    std::vector<engine::ClipParams> clips;
    engine::MusicParams music;
    engine::MixerSettings mixer;
    // The default is already the upper bound of kLevel, so the data can lower the two volumes but
    // not raise them.
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    // The upper bound of 0.5 in fields allows a rate from 0.5 to 1.5; 0 leaves the rate unvaried.
    float pitchVariation = 0.0f;  // a play's rate within 1 ± this
    float delayVariation = 0.0f;  // s, a play starts up to this late

    // The clip of that name, or null.
    const engine::ClipParams* Find(const std::string& name) const;
    // Clip names are unique.
    static void CheckRecord(const SoundsConfiguration& c, const engine::FieldPlace& at);

    using C = SoundsConfiguration;
    // The nesting here is the nesting of the data: mixer and music are objects, clips is an array
    // of objects that hold tones and noises. A new member needs an entry in its table, or the data
    // has no key for it.
    static constexpr auto fields = std::tuple{
        engine::Field{"effectsVolume", &C::effectsVolume, sound_fields::kLevel},
        engine::Field{"musicVolume", &C::musicVolume, sound_fields::kLevel},
        engine::Field{"pitchVariation", &C::pitchVariation, engine::Float{0.0f, 0.5f}},
        engine::Field{"delayVariation", &C::delayVariation, engine::Float{0.0f, 0.5f}},
        engine::Field{"mixer", &C::mixer,
                      engine::Nested<engine::MixerSettings, sound_fields::kMixer>{}},
        engine::Field{"music", &C::music,
                      engine::Nested<engine::MusicParams, sound_fields::kMusic>{}},
        engine::Field{
            "clips", &C::clips,
            engine::List<engine::Nested<engine::ClipParams, sound_fields::kClip>>{{}, 256}},
    };

    static constexpr const char* kAssetName = "Sounds";
};

}  // namespace game
