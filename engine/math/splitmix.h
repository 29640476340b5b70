// SplitMix64: a small, fast generator that draws the same numbers on every platform, for
// effects that replay the same from their own seed (particles) without touching the world's
// shared generator.
#pragma once

#include <cstdint>

namespace engine {

class SplitMix64 {
  public:
    static constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;

    explicit SplitMix64(uint64_t state = 0) : state_(state) {}

    uint64_t Next() {
        uint64_t z = (state_ += kGolden);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1), 24 bits: every value a float holds exactly.
    float Next01() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

  private:
    uint64_t state_;
};

}  // namespace engine
