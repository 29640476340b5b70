// Random: the shared random generator of the current world (each runtime has its own).
// Unseeded in play (seeded from the system's entropy); InitState seeds it for tests and
// replays. A test may install a scripted source that answers the integer draws itself.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Random {
  public:
    // Uniform integer k with min <= k < max; returns min when max <= min.
    static int Range(int min, int max);
    // Uniform float in [min, max].
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float Value();
    static void InitState(uint64_t seed);
    // The same draws from a second generator of the world, for looks only (a die's spin, which
    // recorded throw plays): what is drawn for the eye never shifts what the game's rules draw
    // next, so a replay of the rules' draws alone plays the same game. InitState seeds both;
    // a scripted source answers both.
    static int CosmeticRange(int min, int max);
    static float CosmeticRange(float min, float max);

    // Replaces the integer draws (min, max) -> k; an empty function restores the generator.
    using Source = std::function<int(int min, int max)>;
    static void SetSource(Source source);

    // 64 bits of the system's entropy, for seeds and unguessable names; not scripted.
    static uint64_t EntropySeed();
};

// Installs a scripted source for the lifetime of the object (tests).
class ScopedRandomSource {
  public:
    explicit ScopedRandomSource(Random::Source source) { Random::SetSource(std::move(source)); }
    ~ScopedRandomSource() { Random::SetSource(nullptr); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;
};

}  // namespace engine
