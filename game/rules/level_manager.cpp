/*
 * Builds a level when the game enters PreGameplay and judges every fall check after that.
 * PostGameStateChange starts GenerateLevel, which picks the level record, sets up the rules, swaps
 * the tower and deals the blocks, announcing the tower before the deal and the level after it.
 * OnTowerFall turns a fall into a loss and a standing tower into a win check. These steps share
 * CurrentLevelSO and CurrentTower, so the record must be chosen before the tower is built.
 */
#include "game/rules/level_manager.h"

#include "engine/platform/system/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "game/core/assets_configuration.h"
#include "game/core/collections_extensions.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_configuration.h"
#include "game/core/levels_configuration.h"
#include "game/core/bus.h"
#include "game/level/tower.h"
#include "game/physics/treasure.h"
#include "game/rules/gameplay_manager.h"

namespace game {

void LevelManager::Awake() {
    // As the designer's editor would: the flow under our parent, else any in the scene.
    if (gameplayManager) return;
    // The search starts at our parent, or at our own object when we have none. If the scene-wide
    // fallback finds nothing either, the reference stays null and GenerateLevel skips the rules.
    engine::Transform* parent = transform()->parent();
    engine::GameObject* root = parent ? parent->gameObject() : gameObject();
    gameplayManager = root->GetComponentInChildren<GameplayManager>(true);
    if (!gameplayManager)
        gameplayManager = gameObject()->scene()->FindObjectOfType<GameplayManager>();
}

void LevelManager::OnEnable() {
    subscriptions_.Add<Message::PostGameStateChange>(this, &LevelManager::PostGameStateChange);
    subscriptions_.Add<Message::OnTowerFall>(this, &LevelManager::OnTowerFall);
}

void LevelManager::OnDisable() {
    subscriptions_.Clear();
}

void LevelManager::PostGameStateChange(GameState _gameState, GameState) {
    if (_gameState == GameState::PreGameplay) GenerateLevel();
}

// The order matters: without a level record it returns before DestroyPrevLevel, so the old tower
// stays; without a new tower it returns before the deal, and OnLevelReady is not sent.
void LevelManager::GenerateLevel() {
    const LevelsConfiguration& levels = LevelsConfiguration::instance();
    CurrentLevelSO = levels.useDevLevel
                         ? levels.devLevel
                         : levels.GetReapitingLevel(GameManager::instance().Progress.Level);
    if (!CurrentLevelSO) return;  // no level to play; the configuration logged why
    if (gameplayManager) gameplayManager->SetupGameplay(CurrentLevelSO->DiceGameplayType);
    DestroyPrevLevel();
    BuildTower();
    if (!CurrentTower) return;  // logged; the assets are checked at start-up
    RandomizeBlocks();
    Bus<Message::OnLevelReady>::Broadcast(CurrentLevelSO);
}

void LevelManager::DestroyPrevLevel() {
    if (!CurrentTower) return;
    engine::GameObject* old = CurrentTower->gameObject();
    CurrentTower.Reset();
    engine::Destroy(old);
}

void LevelManager::BuildTower() {
    const std::string& name = AssetsConfiguration::instance().TowerPrefab;
    engine::GameObject* go = engine::Templates::Instantiate(name);
    CurrentTower = go ? go->GetComponent<Tower>() : nullptr;
    if (!CurrentTower) {
        // The game cannot go on without a tower; the assets are at fault.
        engine::Log::Error("tower template \"" + name + "\" is missing or has no Tower");
        return;
    }
    // Blocks and chest must exist before OnTowerReady goes out, because TowerAnimator links the
    // floors and the chest on hearing it. Listeners run before RandomizeBlocks has dealt this
    // tower's colours and shapes.
    CurrentTower->CreateBlocks(CurrentLevelSO);
    CurrentTower->CreateTreasureOnTop(CurrentLevelSO);
    Bus<Message::OnTowerReady>::Broadcast(CurrentTower);
}

// Deals shapes and colours as evenly as the counts allow, then shuffles the two lists separately
// so that the pairs vary. With 7 blocks, 3 shapes and 2 colours, the shapes start as 0,1,2,0,1,2,0
// and the colours as 0,1,0,1,0,1,0. Both counts are divisors, so they must not be zero.
void LevelManager::RandomizeBlocks() {
    if (!CurrentTower) return;
    int n = CurrentTower->GetStartNumberOfBlocks();
    int shapes = CurrentLevelSO->numberOfShapes;
    int colors = CurrentLevelSO->numberOfColors;
    std::vector<int> shapeList, colorList;
    for (int k = 0; k < n; ++k) {
        shapeList.push_back(k % shapes);
        colorList.push_back(k % colors);
    }
    CollectionsExtensions::Shuffle(shapeList);
    CollectionsExtensions::Shuffle(colorList);
    BlockDataList records;
    for (int k = 0; k < n; ++k)
        records.push_back(std::make_shared<BlockData>(static_cast<BlockColor>(colorList[k]),
                                                      static_cast<BlockShape>(shapeList[k])));
    CurrentTower->SetupBlocks(std::move(records));
}

void LevelManager::OnTowerFall(bool fall) {
    // A level's outcome is decided once: a check that comes after a chest tap or a loss
    // declared by the rules changes nothing.
    GameState state = GameManager::instance().GameState();
    if (state == GameState::GameOverWin || state == GameState::GameOverLose) return;
    if (fall) {
        Bus<Message::LockInput>::Broadcast(true);
        GameManager::instance().OnLevelLose(false);
    } else {
        CheckForLevelWin();
    }
}

void LevelManager::CheckForLevelWin() {
    if (!CurrentTower) return;
    // The count must equal the target exactly: with a target of 5, neither 6 blocks nor 4 win the
    // level.
    if (CurrentTower->GetCurrentNumberOfBlocks() !=
        GameplayConfiguration::instance().WinStateBlocksOnBoard)
        return;
    if (CurrentTower->treasure) CurrentTower->treasure->CollectTreasure();
    Bus<Message::LockInput>::Broadcast(true);
    GameManager::instance().OnLevelWin();
}

}  // namespace game
