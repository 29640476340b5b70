/*
 * Spends one die for each taken block that matches its colour and shape, and throws again when
 * none is left. OnLevelReady stores the level and makes the first throw. Reroll returns early
 * without a tower or a level, so OnTowerReady has to come first for that throw to happen.
 */
#include "game/rules/gameplay_dice_classic.h"

#include <algorithm>

#include "game/core/gameplay_configuration.h"
#include "game/core/messenger.h"
#include "game/level/block.h"

namespace game {

void GameplayDice_Classic::OnEnable() {
    GameplayDice::OnEnable();
    subscriptions_.Add(Message::OnLevelReady, this, &GameplayDice_Classic::OnLevelReady);
    subscriptions_.Add(Message::OnManualReroll, this, &GameplayDice::Reroll);
}

void GameplayDice_Classic::OnDisable() {
    GameplayDice::OnDisable();
}

void GameplayDice_Classic::OnLevelReady(LevelSOPtr _levelSO) {
    currentLevelSO = std::move(_levelSO);
    Reroll();
}

bool GameplayDice_Classic::IsMoveAvailable(Block* _block) {
    return DiceAllow(_block);
}

void GameplayDice_Classic::OnBlockRemoved(engine::Ref<Block> _block, glm::vec3) {
    if (const BlockData* record = RecordOf(_block.get())) {
        auto found = std::ranges::find_if(
            AllDicesLeft, [record](const BlockDataPtr& face) { return face->Matches(*record); });
        if (found != AllDicesLeft.end()) {
            // Die number and place among the faces left can differ, but both searches take the
            // first match, so they name the same die.
            UseDie(GetIndexOf(_block.get()), found - AllDicesLeft.begin());
            MarkClickableBlocks(false);
        }
    }
    if (AllDicesLeft.empty()) {
        Messenger<>::Broadcast(Message::OnHideDices);
        Reroll();
    }
}

void GameplayDice_Classic::Reroll() {
    if (!currentTower || !currentLevelSO) return;
    const int n = currentLevelSO->NumberOfDices;
    // Six sides per die: 2 dice take 12 entries, repeating dealt records when there are fewer.
    BlockDataList allDicesSides = Cycle(ShuffleDealt(), 6 * n);
    BlockDataList upDicesSides = SafeUpFaces(n);
    SetThrow(upDicesSides);
    // A tower without blocks gets no throw: the dice stay hidden.
    if (upDicesSides.empty() && n > 0) return;
    MarkClickableBlocks(true);
    SendSetDices(n, std::move(allDicesSides), std::move(upDicesSides));
}

void GameplayDice_Classic::MarkClickableBlocks(bool clear) {
    if (GameplayConfiguration::instance().MarkClickableBlocksClassic) MarkDiceLeft(clear);
}

}  // namespace game
