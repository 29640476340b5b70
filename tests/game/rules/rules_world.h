// RulesWorld: a tower fixture for the dice rules. It builds a tower headless, lets a test paint
// block records, installs a rule component as the selection flow would and announces the
// tower and the level to it; a recorder logs every message the rules send (and the haptics
// they play) in order. The random generator is seeded; IdentityShuffle makes every shuffle
// leave its list as it is, so faces come out in candidate order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/platform/system/random.h"
#include "engine/scene/game_object.h"
#include "game/core/core_test_env.h"
#include "game/core/game_state.h"
#include "game/core/block_data.h"
#include "game/level/tower_world.h"
#include "support/counting_haptics.h"

namespace game {
class GameplayDice;
}

namespace test_support {

// Faces as text: "C2/S3" for Color_2 and Shape_3, "--" for NoColor or NoShape.
std::string Name(const game::BlockData& face);
std::vector<std::string> Names(const game::BlockDataList& faces);

// Logs the messages of the rules and of a move, one line each: "OnDiceUsed(1)",
// "OnSetDices(3)", "OnClickableBlocksUpdated(none)", "OnClickableBlocksUpdated[C1/S1]", ...
class RulesRecorder : public engine::Component {
  public:
    std::vector<std::string> log;
    // The payload of the last OnSetDices.
    int diceCount = -1;
    game::BlockDataList allDicesSides, upDicesSides;
    int setDices = 0;
    // The last marking list; null when the last one cleared.
    std::shared_ptr<const game::BlockDataList> clickable;
    std::vector<engine::Ref<game::Block>> removedDone;

    // The lines that start with `prefix`.
    std::vector<std::string> Lines(const std::string& prefix) const;
    void Clear() { log.clear(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnSetDices(int n, game::BlockDataList all, game::BlockDataList up);
    void OnHideDices();
    void OnDiceUsed(int k);
    void OnRerollVisible(bool visible);
    void OnCombo(int combo);
    void OnClickable(std::shared_ptr<const game::BlockDataList> list);
    void OnLockInput(bool locked);
    void OnBlockRemoved(engine::Ref<game::Block> block, glm::vec3 hit);
    void OnBlockRemovedDone(engine::Ref<game::Block> block);
    void OnState(game::GameState state, game::GameState previous);
    void OnGravitationAnimDone();
};

class RulesWorld : public TowerWorld {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Gives block k of the build order (bottom floor first) colour k mod 6 and shape
    // (k + k / 6) mod 6: no two of the first 36 blocks share a colour and a shape, and the
    // first six differ in both.
    void PaintDistinct();
    void Paint(int f, int j, game::BlockColor color, game::BlockShape shape);
    // Adds the rule component T to an object of its own, then OnTowerReady and OnLevelReady.
    template <class T>
    T* Install(const game::LevelSO& level) {
        rulesObject = engine::CreateGameObject("Rules");
        T* rules = rulesObject->AddComponent<T>();
        Announce(level);
        return rules;
    }
    void Announce(const game::LevelSO& level);
    // As the selection flow does: out of the model, then OnBlockRemoved.
    void Take(game::Block* block);
    void Take(int f, int j);
    // The block whose record matches a face, if the tower has one.
    game::Block* BlockWith(const game::BlockData& face);

    testenv::CoreEnvironment env;
    ScopedCountingHaptics haptics;
    RulesRecorder* recorder = nullptr;
    engine::GameObject* rulesObject = nullptr;
    std::shared_ptr<const game::LevelSO> levelSO;
};

// Every shuffle leaves its list in order (each draw picks the last position).
class IdentityShuffle : public engine::ScopedRandomSource {
  public:
    IdentityShuffle() : ScopedRandomSource([](int, int max) { return max - 1; }) {}
};

}  // namespace test_support
