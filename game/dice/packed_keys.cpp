/*
 * Turns rows of key values into columns of whole-number differences and back again. Both
 * directions share Unit and the same row width, so they must change together.
 */
#include "game/dice/packed_keys.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace game {

namespace {

constexpr double kTimeUnit = 1e-4, kPositionUnit = 1e-4, kRotationUnit = 1e-5;
// Far past any recorded value (a billion units), and far from overflowing the running sums.
constexpr int64_t kLimit = int64_t{1} << 40;

double Unit(size_t column, bool rotation) {
    return column == 0 ? kTimeUnit : rotation ? kRotationUnit : kPositionUnit;
}

}  // namespace

engine::Json PackKeys(const engine::Json& keys, bool rotation) {
    const size_t width = rotation ? 5 : 4;
    engine::Json packed = engine::Json::array();
    for (size_t i = 0; i < width; ++i) {
        int64_t previous = 0;
        for (const engine::Json& key : keys) {
            // Rounds the value itself, not the difference, so rounding errors do not add up along
            // the track. Times 0, 0.0167, 0.0333 become 0, 167, 333 and are stored as 0, 167, 166.
            const int64_t n = std::llround(key.at(i).get<double>() / Unit(i, rotation));
            packed.push_back(n - previous);
            previous = n;
        }
    }
    return packed;
}

engine::Json UnpackKeys(const engine::JsonAsset& track, bool rotation) {
    return UnpackKeys(track.json(), track.place(), rotation);
}

engine::Json UnpackKeys(const engine::Json& track, const engine::FieldPlace& at, bool rotation) {
    const size_t width = rotation ? 5 : 4;
    const engine::Json& packed = track.at("packed");
    // An empty list passes and gives no keys.
    if (!packed.is_array() || packed.size() % width != 0)
        at.Fail("packed", "expected " + std::to_string(width) + " columns of equal length");
    const size_t count = packed.size() / width;
    engine::Json keys = engine::Json::array();
    for (size_t k = 0; k < count; ++k) keys.push_back(engine::Json::array());
    for (size_t i = 0; i < width; ++i) {
        int64_t value = 0;
        for (size_t k = 0; k < count; ++k) {
            // Columns lie one after another: with 3 keys, x of the second key is entry 1 * 3 + 1 =
            // 4.
            const engine::Json& step = packed[i * count + k];
            // The step is bounded before it is added; with the running sum also within kLimit, the
            // addition stays below 2^42 and cannot overflow.
            if (!step.is_number_integer() ||
                std::fabs(step.get<double>()) > static_cast<double>(kLimit) ||
                std::llabs(value + step.get<int64_t>()) > kLimit)
                at.Fail("packed", "entry " + std::to_string(i * count + k) +
                                      ": expected a whole number within range");
            value += step.get<int64_t>();
            // As the recorder makes it: the multiple in double, read as a float later.
            keys[k].push_back(static_cast<double>(value) * Unit(i, rotation));
        }
    }
    return keys;
}

}  // namespace game
