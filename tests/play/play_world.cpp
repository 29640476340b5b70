/*
 * Runs the real game scene headless for the play tests and drives it through queued pointer events
 * and stepped frames. Start makes a fresh environment, writes the saved record and level list,
 * builds the scene on a seeded generator and waits for the first throw. A test then repeats one
 * cycle: choose from AllowedBlocks, Press at a ScreenPointOf, and Settle until the next move. The
 * accessors look their objects up in the live scene on each call, so they need a started world,
 * and a block pointer should not be kept across a restart.
 */
#include "play/play_world.h"

#include <algorithm>
#include <glm/vec3.hpp>

#include "app/scene/game_scene.h"
#include "app/autoplay/tap_points.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/services/analytics_client.h"
#include "engine/platform/events/pointer_events.h"
#include "engine/platform/system/random.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/configuration.h"
#include "game/core/game_manager.h"
#include "game/dice/dice_box_throw.h"
#include "game/core/levels_configuration.h"
#include "game/core/physics_layers_configuration.h"
#include "game/core/player_progress_helper.h"
#include "game/level/block.h"
#include "game/level/floor.h"
#include "game/rules/level_manager.h"
#include "game/level/tower.h"
#include "game/rules/gameplay_dice.h"
#include "game/rules/gameplay_manager.h"
#include "game/rules/input_manager.h"

namespace test_support {

void PlayWorld::TearDown() {
    // The runtime goes while the environment it was built in still exists; the base class is torn
    // down last.
    runtime.reset();
    env.reset();
    BusTest::TearDown();
}

game::LevelSO PlayWorld::Level(game::DiceGameplayType type, int floors, int unlock) {
    game::LevelSO level;
    level.name = "Play";
    level.towerHeight = floors;
    level.TreasurePrefab = "Chest";
    level.TreasureUnlockFloor = unlock;
    level.DiceGameplayType = type;
    // One entry per floor, index 0 at the bottom, so a test can replace single floors in the
    // returned level before passing it to Start.
    level.blockArrangement.assign(floors, game::BlockArrangement::FullFloor);
    level.RecomputeFlags();
    return level;
}

void PlayWorld::Start(std::vector<game::LevelSO> levels, uint64_t seed) {
    // The old environment goes first: its teardown points the data folder back at the default
    // one, and after the new one was set up that sent a restarted run's save to a folder that
    // every test process shares.
    env.reset();
    env = std::make_unique<testenv::CoreEnvironment>();
    // ~0 sets every bit, so each card counts as seen. The change is made in savedRecord itself, so
    // a second Start in the same test saves it again.
    if (ruleCardsSeen) {
        if (!savedRecord) savedRecord = game::PlayerProgress{};
        savedRecord->seenRuleCards = ~0;
    }
    // Saved once the new environment exists and before the scene is built, so that the game finds
    // the record when it starts.
    if (savedRecord) game::PlayerProgressHelper::SavePlayerProgress(*savedRecord);
    game::Configuration::SetAssetsRoot(DICETOWER_ASSETS_DIR);
    game::LevelsConfiguration list;
    for (game::LevelSO& level : levels)
        list.AllLevels.push_back(std::make_shared<const game::LevelSO>(std::move(level)));
    game::LevelsConfiguration::SetInstance(list);

    runtime = std::make_unique<engine::Runtime>();
    // Seeded before the scene is built, so random draws made while building it also follow from
    // the seed.
    engine::Random::InitState(seed);
    engine::Analytics::SetClient(nullptr);  // the real file client, in the test's data folder
    if (onWorldMade) onWorldMade();
    app::BuildGameScene(*runtime);
    // Ten frames at most. Running out is not reported here, so a test that depends on Gameplay has
    // to check state().
    for (int i = 0; i < 10 && state() != game::GameState::Gameplay; ++i) runtime->Step();
    WaitForDice();
}

void PlayWorld::WaitForDice() {
    // A player taps once the dice have been thrown: taps meanwhile are dropped. Taps open once
    // the faces lie readable in the box; the play here waits on until the box hides, so every
    // move starts from the same picture of dice in the tray.
    auto* thrower = runtime->scene().FindObjectOfType<game::DiceBoxThrow>();
    // Without a thrower in the scene only the manager's flag counts; with one, the box must also
    // have finished rising and its hide delay must have run out.
    auto throwing = [&] {
        return manager().ThrowAnimInProgress ||
               (thrower && (thrower->animToTop.IsActive() || thrower->boxHidedelay.IsActive()));
    };
    for (int i = 0; i < 600 && throwing(); ++i) runtime->Step();
}

void PlayWorld::Press(glm::vec2 pixels) {
    // Both events are queued before the single step, so the tap is complete within one frame and
    // has no movement that could read as a drag.
    engine::PointerEvents::Push({engine::PointerPhase::Down, pixels, 0});
    engine::PointerEvents::Push({engine::PointerPhase::Up, pixels, 0});
    runtime->Step();
}

glm::vec2 PlayWorld::ScreenPointOf(const game::Block* block) const {
    if (auto at = app::TapPointOf(block->gameObject())) return *at;
    // The failure is not fatal: the test goes on with a point outside the display.
    ADD_FAILURE() << "no point of block " << block->gameObject()->name() << " can be tapped";
    return {-1, -1};
}

void PlayWorld::Settle() {
    runtime->Step();
    // The lock is read only after one step, and an unlocked input ends the wait at once. A level
    // that ends stops it too, since the lock may then stay on.
    for (int i = 0; i < 600 && inputLocked() && state() == game::GameState::Gameplay; ++i)
        runtime->Step();
    runtime->Advance(1.0f);  // the fall check follows the last drop
    if (state() == game::GameState::Gameplay) WaitForDice();
}

game::Tower* PlayWorld::tower() const {
    auto* levels = engine::Scene::Active()->FindObjectOfType<game::LevelManager>();
    return levels ? levels->CurrentTower.get() : nullptr;
}

game::GameplayDice* PlayWorld::rules() const {
    auto* flow = engine::Scene::Active()->FindObjectOfType<game::GameplayManager>();
    return flow ? flow->gameplayDice.get() : nullptr;
}

game::GameManager& PlayWorld::manager() const {
    return game::GameManager::instance();
}

game::GameState PlayWorld::state() const {
    return manager().GameState();
}

bool PlayWorld::inputLocked() const {
    auto* input = engine::Scene::Active()->FindObjectOfType<game::InputManager>();
    // A scene without an input manager counts as locked.
    return !input || !input->controls->enabled();
}

std::vector<game::Block*> PlayWorld::AllowedBlocks() const {
    std::vector<game::Block*> allowed;
    game::GameplayDice* dice = rules();
    game::Tower* t = tower();
    if (!dice || !t) return allowed;
    // Floors are walked from index 0 up, so front() lies on the lowest floor with an allowed block
    // and back() on the highest.
    for (int f = 0; f < t->floorCount(); ++f)
        for (game::Block* b : t->floor(f)->Blocks())
            if (dice->DiceAllow(b)) allowed.push_back(b);
    return allowed;
}

std::vector<game::Block*> PlayWorld::AllowedBlocks(bool safe) const {
    std::vector<game::Block*> chosen;
    for (game::Block* b : AllowedBlocks()) {
        // A floor that gives no list makes its blocks unsafe: they are left out for `safe` true
        // and kept for false.
        auto safeOnes = b->currentFloor->GetBlockPossibleToSafelyRemove();
        bool isSafe =
            safeOnes && std::find(safeOnes->begin(), safeOnes->end(), b) != safeOnes->end();
        if (isSafe == safe) chosen.push_back(b);
    }
    return chosen;
}

int PlayWorld::BlocksStanding() const {
    return tower() ? tower()->GetCurrentNumberOfBlocks() : 0;
}

}  // namespace test_support
