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

// Shared by the start and attack of both layer kinds and by the pad's attack. Zero is allowed: a
// layer may start with the clip or rise at once.
inline constexpr Float kSeconds{0.0f, 60.0f};
// Used for the end values only, where 0 is needed to mean no glide or no end cutoff. The start
// values have their own range from 20 up, so 0 cannot be given there.
inline constexpr Float kHertz{0.0f, 20000.0f};
// The common range of gains, peaks, overtones and the two volumes; widening it here widens it for
// all of them.
inline constexpr Float kLevel{0.0f, 1.0f};
// A rate and not a time: a larger number makes a shorter sound. The plucks use a narrower range of
// their own that leaves out 0.
inline constexpr Float kPerSecond{0.0f, 10000.0f};
// Up to 16 levels, each held to 0 to 1. The tone layers, the pad and the plucks share it, so a new
// limit here reaches all three.
inline constexpr List<Float> kOvertones{kLevel, 16};

// Describes an engine struct from outside through member pointers, so the struct needs no field
// table of its own. kClip takes this table as a template argument, which is why it is a constexpr
// object and must be declared before kClip.
inline constexpr auto kTone = std::tuple{
    Field{"frequency", &engine::ToneLayer::frequency, Float{20.0f, 20000.0f},
          "hertz of the tone at its start"},
    Field{"endFrequency", &engine::ToneLayer::endFrequency, kHertz,
          "hertz at the clip's end (0: no glide)"},
    Field{"gain", &engine::ToneLayer::gain, kLevel, "level of the layer, 0 to 1"},
    Field{"start", &engine::ToneLayer::start, kSeconds, "seconds into the clip the layer starts"},
    Field{"attack", &engine::ToneLayer::attack, kSeconds, "seconds of the layer's rise"},
    Field{"decay", &engine::ToneLayer::decay, kPerSecond,
          "how fast the layer dies away, per second"},
    Field{"overtones", &engine::ToneLayer::overtones, kOvertones, "overtones over the tone"},
};
// Follows kTone, with a filter cutoff where the tone has its frequency and with no overtones.
// Timing and decay use the same ranges as a tone layer, so the two kinds can be lined up within
// one clip.
inline constexpr auto kNoise = std::tuple{
    Field{"cutoff", &engine::NoiseLayer::cutoff, Float{20.0f, 20000.0f},
          "hertz of the noise's filter at its start"},
    Field{"endCutoff", &engine::NoiseLayer::endCutoff, kHertz,
          "hertz of the filter at the end (0: none)"},
    Field{"gain", &engine::NoiseLayer::gain, kLevel, "level of the layer, 0 to 1"},
    Field{"start", &engine::NoiseLayer::start, kSeconds, "seconds into the clip the layer starts"},
    Field{"attack", &engine::NoiseLayer::attack, kSeconds, "seconds of the layer's rise"},
    Field{"decay", &engine::NoiseLayer::decay, kPerSecond,
          "how fast the layer dies away, per second"},
};
// The name is the one field marked Required, because a clip is found by it. Length and both fades
// have lower bounds above 0, so none of them can be given as zero. In the layer lists the inner
// braces stand for the default entry codec, and 16 is the most layers of each kind.
inline constexpr auto kClip = std::tuple{
    Field{"name", &engine::ClipParams::name, engine::Text{"must name the clip"}, Presence::Required,
          "the name the game plays it by"},
    Field{"length", &engine::ClipParams::length, Float{0.01f, 10.0f}, "seconds of the clip"},
    Field{"peak", &engine::ClipParams::peak, kLevel, "level the clip is normalised to, 0 to 1"},
    Field{"fadeIn", &engine::ClipParams::fadeIn, Float{0.001f, 1.0f}, "seconds of the fade in"},
    Field{"fadeOut", &engine::ClipParams::fadeOut, Float{0.001f, 5.0f}, "seconds of the fade out"},
    Field{"tones", &engine::ClipParams::tones, List<Nested<engine::ToneLayer, kTone>>{{}, 16},
          "tone layers, mixed"},
    Field{"noises", &engine::ClipParams::noises, List<Nested<engine::NoiseLayer, kNoise>>{{}, 16},
          "noise layers, mixed"},
};
// Chords are a list of lists: up to 32 chords, each of up to 8 whole numbers from 12 to 108. Tempo
// and beatsPerChord together set the pace: at tempo 120 with 4 beats a chord lasts 4 * 60 / 120 =
// 2 seconds, so eight chords make a loop of 16 seconds. The lower bound of 20 on the tempo keeps
// that division away from zero.
inline constexpr auto kMusic = std::tuple{
    Field{"name", &engine::MusicParams::name, "the name the game plays it by"},
    Field{"tempo", &engine::MusicParams::tempo, Float{20.0f, 240.0f}, "beats per minute"},
    Field{"beatsPerChord", &engine::MusicParams::beatsPerChord, engine::Int{1, 16},
          "beats each chord lasts"},
    Field{"chords", &engine::MusicParams::chords,
          List<List<engine::Int>>{{engine::Int{12, 108}, 8}, 32}, "the loop's chords in order"},
    Field{"peak", &engine::MusicParams::peak, kLevel, "level the clip is normalised to, 0 to 1"},
    Field{"padGain", &engine::MusicParams::padGain, kLevel, "level of the pad"},
    Field{"padAttack", &engine::MusicParams::padAttack, kSeconds, "seconds of the pad's rise"},
    Field{"padRelease", &engine::MusicParams::padRelease, Float{0.01f, 10.0f},
          "seconds of the pad's fall"},
    Field{"padOvertones", &engine::MusicParams::padOvertones, kOvertones, "overtones of the pad"},
    Field{"bassGain", &engine::MusicParams::bassGain, kLevel, "level of the bass"},
    Field{"pluckGain", &engine::MusicParams::pluckGain, kLevel, "level of the plucks"},
    Field{"pluckDecay", &engine::MusicParams::pluckDecay, Float{0.1f, 100.0f},
          "how fast a pluck dies away, per second"},
    Field{"pluckOvertones", &engine::MusicParams::pluckOvertones, kOvertones,
          "overtones of the plucks"},
};
// At least one voice must remain, and the limiter's threshold and release cannot be 0. The music
// fade can be, which asks for no fade at all.
inline constexpr auto kMixer = std::tuple{
    Field{"maxVoices", &engine::MixerSettings::maxVoices, engine::Int{1, 128},
          "clips that sound at once at most"},
    Field{"limiterThreshold", &engine::MixerSettings::limiterThreshold, Float{0.05f, 1.0f},
          "level the limiter holds the mix under"},
    Field{"limiterRelease", &engine::MixerSettings::limiterRelease, Float{0.001f, 5.0f},
          "seconds the limiter takes to let go"},
    Field{"musicFade", &engine::MixerSettings::musicFade, Float{0.0f, 10.0f},
          "seconds of the music's fade in and out"},
};

}  // namespace sound_fields

// Holds the whole sound setup as one record: the engine's own parameter structs for clips, music
// and mixer, plus the game's volumes and variations. The fields table ties each member to its JSON
// key and range, reading the engine structs through the sound_fields tables, and CheckRecord adds
// the rule that spans clips.
class SoundsConfiguration : public ConfigurationKind<SoundsConfiguration> {
  public:
    std::vector<engine::ClipParams> clips;
    engine::MusicParams music;
    engine::MixerSettings mixer;
    // Full volume is both the default and the top of the range, so the JSON can only lower it.
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    // At 0.05 a play's rate lies between 0.95 and 1.05. The field's limit of 0.5 keeps the slowest
    // rate at half speed, well above 0.
    float pitchVariation = 0.0f;  // a play's rate within 1 ± this
    // At 0.02 a play starts 0 to 20 ms late; the default 0 adds no delay.
    float delayVariation = 0.0f;  // s, a play starts up to this late

    // The clip of that name, or null.
    const engine::ClipParams* Find(const std::string& name) const;
    // Clip names are unique.
    static void CheckRecord(const SoundsConfiguration& c, const engine::FieldPlace& at);

    using C = SoundsConfiguration;
    // Stands after the data members because its initialiser takes their addresses and needs them
    // declared. Nested names a table explicitly here, since those tables live in sound_fields and
    // not in the engine structs.
    static constexpr auto fields = std::tuple{
        engine::Field{"effectsVolume", &C::effectsVolume, sound_fields::kLevel,
                      "volume of the sound effects, 0 to 1"},
        engine::Field{"musicVolume", &C::musicVolume, sound_fields::kLevel,
                      "volume of the music, 0 to 1"},
        engine::Field{"pitchVariation", &C::pitchVariation, engine::Float{0.0f, 0.5f},
                      "a play's rate lies within 1 plus or minus this"},
        engine::Field{"delayVariation", &C::delayVariation, engine::Float{0.0f, 0.5f},
                      "seconds a play may start late at most"},
        engine::Field{"mixer", &C::mixer,
                      engine::Nested<engine::MixerSettings, sound_fields::kMixer>{},
                      "the mixer's voices and limiter"},
        engine::Field{"music", &C::music,
                      engine::Nested<engine::MusicParams, sound_fields::kMusic>{},
                      "the music loop"},
        engine::Field{
            "clips", &C::clips,
            engine::List<engine::Nested<engine::ClipParams, sound_fields::kClip>>{{}, 256},
            "every sound effect, by name"},
    };

    static constexpr const char* kAssetName = "Sounds";
};

}  // namespace game
