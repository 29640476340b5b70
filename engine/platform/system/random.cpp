#include "engine/platform/system/random.h"

#include <time.h>
#include <unistd.h>

#include <random>

#include "engine/platform/system/world.h"

namespace engine {

namespace {

// Each world draws from its own generator, seeded from the system's entropy until InitState.
struct RandomState {
    std::mt19937_64 generator{Random::EntropySeed()};
    std::mt19937_64 cosmetic{Random::EntropySeed()};
    Random::Source scripted;
};

std::mt19937_64& Generator() {
    return World::Current().Get<RandomState>().generator;
}

std::mt19937_64& Cosmetic() {
    return World::Current().Get<RandomState>().cosmetic;
}

Random::Source& ScriptedDraws() {
    return World::Current().Get<RandomState>().scripted;
}

}  // namespace

int Random::Range(int min, int max) {
    // An empty range returns before either source is asked, so it uses up no draw.
    if (max <= min) return min;
    if (ScriptedDraws()) return ScriptedDraws()(min, max);
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2. The test
    // above keeps the subtraction from overflowing.
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Generator());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

void Random::InitState(uint64_t seed) {
    Generator().seed(seed);
    Cosmetic().seed(seed ^ 0x9e3779b97f4a7c15ull);
}

int Random::CosmeticRange(int min, int max) {
    if (max <= min) return min;
    if (ScriptedDraws()) return ScriptedDraws()(min, max);
    return std::uniform_int_distribution<int>(min, max - 1)(Cosmetic());
}

float Random::CosmeticRange(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Cosmetic());
}

void Random::SetSource(Source source) {
    ScriptedDraws() = std::move(source);
}

uint64_t Random::EntropySeed() {
    // getentropy and clock_gettime, not std::random_device and steady_clock: the library's
    // report a failure through system_error, whose message formatting the web page would carry.
    uint64_t seed = 0;
    if (::getentropy(&seed, sizeof seed) != 0) {  // never seen; the clock is unlikely twice
        timespec ts{};
        ::clock_gettime(CLOCK_MONOTONIC, &ts);
        seed = static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
    }
    return seed;
}

}  // namespace engine
