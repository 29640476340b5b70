// DiceWorld: the game's real dice presentation (app::AddDicePresentation with the shipped
// designer values and recorded throws) in a runtime of its own, with a game manager for the
// throw window flag, counting haptics, and a log of what the presentation sends, in simulated
// seconds. Throws are started as the rules start them: by OnSetDices.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/time/runtime.h"
#include "game/core/core_test_env.h"
#include "game/core/block_data.h"
#include "support/bus_probe.h"
#include "support/counting_haptics.h"

namespace engine {
class Camera;
}

namespace game {
class DiceBoxThrow;
class DiceBoxAnim;
class Dice;
}  // namespace game

namespace test_support {

// What the presentation sends, with unscaled seconds.
class DiceLog : public engine::Component {
  public:
    struct Entry {
        std::string what;
        float at;
    };
    std::vector<Entry> entries;
    std::vector<float> TimesOf(const std::string& what) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void RerollVisible(bool visible);
    void ForceUpdate();
};

class DiceWorld : public BusTest {
  public:
    static constexpr float kStep = 0.005f;  // seconds per frame

  protected:
    void SetUp() override;
    void TearDown() override;

    // Distinct faces: colour k mod 6 and shape (k + k / 6) mod 6.
    static game::BlockDataList Faces(int n, int first = 0);
    // OnSetDices with `count` dice, die i's sides 6i..6i+5 of Faces, the given up faces (by
    // default Faces(count, 100)).
    void Throw(int count, game::BlockDataList up = {});
    // Seconds since the last Throw, and stepping to a moment after it.
    float SinceThrow() const;
    void RunTo(float secondsAfterThrow);
    bool ThrowWindow() const;

    std::unique_ptr<testenv::CoreEnvironment> env;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<ScopedCountingHaptics> haptics;
    game::DiceBoxThrow* thrower = nullptr;
    game::DiceBoxAnim* tray = nullptr;
    engine::Camera* diceCamera = nullptr;
    DiceLog* log = nullptr;
    game::BlockDataList lastAll, lastUp;
    float thrownAt = 0.0f;
};

}  // namespace test_support
