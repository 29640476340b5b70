// Cost of a move's decision path in the real game scene, headless: a press queued as a pointer
// event up to OnBlockRemoved (input system, touch ray, rule check, model removal, dice), and
// one rule decision with a re-throw on a tall tower. The data folder is a temporary one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/host/app_info.h"
#include "app/scene/game_scene.h"
#include "app/autoplay/tap_points.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/files/persistent_data.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/platform/system/random.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/time/runtime.h"
#include "game/core/configuration.h"
#include "game/core/game_manager.h"
#include "game/core/levels_configuration.h"
#include "game/core/bus.h"
#include "game/core/physics_layers_configuration.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/rules/level_manager.h"
#include "game/level/tower.h"
#include "game/rules/gameplay_dice.h"
#include "game/rules/gameplay_manager.h"

namespace {

namespace fs = std::filesystem;

// The game scene on a one-level list of `floors` full floors, in Gameplay.
class BenchGame {
  public:
    // The data folder, assets root and level list are process-wide settings, so they are put in
    // place before the runtime and scene are built. The destructor undoes them, which lets
    // benchmarks in one process each build a game of their own, one after another.
    BenchGame(int floors, game::DiceGameplayType type) {
        // The process id keeps two bench processes running at once out of each other's folder.
        data_ = fs::temp_directory_path() / ("dicetower-bench-" + std::to_string(::getpid()));
        fs::create_directories(data_);
        engine::PersistentData::SetFolder(data_);
        game::Configuration::SetAssetsRoot(app::BuiltInAssetsDir());
        game::LevelSO level;
        level.name = "Bench";
        level.towerHeight = floors;
        level.TreasurePrefab = "Chest";
        level.TreasureUnlockFloor = 0;
        level.DiceGameplayType = type;
        // One arrangement entry per floor: 7 floors get 7 FullFloor entries, matching towerHeight.
        level.blockArrangement.assign(floors, game::BlockArrangement::FullFloor);
        game::LevelsConfiguration list;
        list.AllLevels.push_back(std::make_shared<const game::LevelSO>(level));
        game::LevelsConfiguration::SetInstance(list);
        runtime_.emplace();
        // A fixed seed starts the random sequence at the same point for each game built here.
        engine::Random::InitState(1);
        app::BuildGameScene(*runtime_);
        runtime_->StepFrames(3);
    }
    // The runtime goes first, while the folder and configuration it was built on still exist. The
    // error_code overload reports a failed delete without throwing out of the destructor.
    ~BenchGame() {
        runtime_.reset();
        game::Configuration::ResetInstancesForTests();
        engine::PersistentData::ResetToDefault();
        std::error_code ec;
        fs::remove_all(data_, ec);
    }

    engine::Runtime& runtime() { return *runtime_; }
    // Looked up afresh on each call, since a restart can put another tower in place. The pointer
    // is borrowed, so don't keep it across RestartLevel.
    game::Tower* tower() {
        return engine::Scene::Active()->FindObjectOfType<game::LevelManager>()->CurrentTower.get();
    }
    game::GameplayDice* rules() {
        return engine::Scene::Active()
            ->FindObjectOfType<game::GameplayManager>()
            ->gameplayDice.get();
    }
    // A block the dice allow that a press reaches, or null.
    game::Block* Reachable(glm::vec2& at) {
        // Scans from floor 0 upwards and stops at the first match. When nothing matches, `at` is
        // left unwritten.
        for (int f = 0; f < tower()->floorCount(); ++f)
            for (game::Block* b : tower()->floor(f)->Blocks()) {
                if (!rules()->IsMoveAvailable(b)) continue;
                if (auto point = app::TapPointOf(b->gameObject())) {
                    at = *point;
                    return b;
                }
            }
        return nullptr;
    }

  private:
    fs::path data_;
    // Optional so that the constructor can prepare the global settings before creating it and the
    // destructor can destroy it before resetting them.
    std::optional<engine::Runtime> runtime_;
};

// Only the Drain that handles the Down event is timed; finding a block, restarting and releasing
// the pointer happen while the clock is paused. The "removed" counter equals the iteration count
// when each timed press took one block.
void BM_PressToBlockRemoved(benchmark::State& state) {
    BenchGame game(7, game::DiceGameplayType::Classic);  // 21 blocks
    engine::InputSystem& input = game.runtime().Service<engine::InputSystem>();
    int removed = 0;
    auto counter = game::MakeCallback(
        &removed, "bench", [&removed](engine::Ref<game::Block>, glm::vec3) { ++removed; });
    // The callback writes to a local through a reference, so it has to be unregistered before this
    // function returns.
    game::Bus<game::Message::OnBlockRemoved>::AddListener(counter);
    for (auto _ : state) {
        state.PauseTiming();
        glm::vec2 at;
        if (!game.Reachable(at)) {
            game::GameManager::instance().RestartLevel();  // a fresh tower, untimed
            game.runtime().StepFrames(3);
            game.Reachable(at);
        }
        game::Bus<game::Message::LockInput>::Broadcast(false);
        // Taps during the throw's presentation are dropped: skip it, or nothing is measured.
        game::GameManager::instance().ThrowAnimInProgress = false;
        // Queued while the clock is paused: pushing the event is not part of the measurement,
        // handling it is.
        engine::PointerEvents::Push({engine::PointerPhase::Down, at, 0});
        state.ResumeTiming();
        input.Drain();
        state.PauseTiming();
        // Releases the same pointer at the same spot, so the next iteration's Down starts a new
        // press.
        engine::PointerEvents::Push({engine::PointerPhase::Up, at, 0});
        input.Drain();
        state.ResumeTiming();
    }
    game::Bus<game::Message::OnBlockRemoved>::RemoveListener(counter);
    state.counters["removed"] = removed;
}
BENCHMARK(BM_PressToBlockRemoved)->Unit(benchmark::kMicrosecond);

// Nothing in the loop removes a block, so the pointer taken from floor index 10, the eleventh of
// 20, serves all iterations. Each Reroll comes after the decision, so the next decision is made on
// a new throw.
void BM_RuleDecisionAndRethrow60Blocks(benchmark::State& state) {
    BenchGame game(20, game::DiceGameplayType::Classic);  // 60 blocks
    game::Block* block = game.tower()->floor(10)->Blocks().front();
    for (auto _ : state) {
        // Keeps the compiler from discarding a result that nothing else reads.
        benchmark::DoNotOptimize(game.rules()->IsMoveAvailable(block));
        game.rules()->Reroll();
    }
}
BENCHMARK(BM_RuleDecisionAndRethrow60Blocks)->Unit(benchmark::kMicrosecond);

}  // namespace
