/*
 * Bus messages drive the dice here: a ready level or a paid re-throw leads to Reroll, and a
 * removal spends a matching die and may lead there too. Reroll draws the faces from the tower,
 * hands them to SetThrow and only then marks blocks and sends the throw out. The combo is kept
 * apart from the dice, so an automatic throw leaves it standing.
 */
#include "game/rules/gameplay_dice_reroll.h"

#include <algorithm>

#include "game/core/gameplay_configuration.h"
#include "game/core/messenger.h"
#include "game/level/block.h"
#include "game/level/tower.h"

namespace game {

void GameplayDice_Reroll::OnEnable() {
    GameplayDice::OnEnable();
    subscriptions_.Add(Message::OnLevelReady, this, &GameplayDice_Reroll::OnLevelReady);
    subscriptions_.Add(Message::OnManualReroll, this, &GameplayDice_Reroll::ManualReroll);
}

void GameplayDice_Reroll::OnDisable() {
    GameplayDice::OnDisable();
}

void GameplayDice_Reroll::OnLevelReady(LevelSOPtr _levelSO) {
    currentLevelSO = std::move(_levelSO);
    Reroll();
    combo = 0;
}

bool GameplayDice_Reroll::IsMoveAvailable(Block* _block) {
    return DiceAllow(_block);
}

void GameplayDice_Reroll::OnBlockRemoved(engine::Ref<Block> _block, glm::vec3) {
    if (const BlockData* record = RecordOf(_block.get())) {
        // The first die left that matches is the one spent, so with two equal faces the earlier
        // goes and the later stays for another move. Marking follows UseDie because it depends on
        // the dice left.
        auto found = std::ranges::find_if(
            AllDicesLeft, [record](const BlockDataPtr& face) { return face->Matches(*record); });
        if (found != AllDicesLeft.end()) {
            UseDie(GetIndexOf(_block.get()), found - AllDicesLeft.begin());
            MarkClickableBlocks(false);
        }
    }
    // At the winning count the level is decided once gravity has run: no throw for it, and no
    // re-throw to buy.
    const bool winningCount = AtWinningCount();
    // Exactly one die used: a throw of three with two left gives 3 - 2 = 1, while one left gives 2
    // and sends nothing.
    if (AllDices.size() - AllDicesLeft.size() == 1 && !winningCount)
        Messenger<bool>::Broadcast(Message::OnRerollVisible, true);
    if (AllDicesLeft.empty()) {
        Messenger<>::Broadcast(Message::OnHideDices);
        if (!winningCount) Reroll();
    }
    if (winningCount) Messenger<bool>::Broadcast(Message::OnRerollVisible, false);
    ComboUp();
}

void GameplayDice_Reroll::ComboUp() {
    combo += 1;
    Messenger<int>::Broadcast(Message::OnCombo, combo);
}

void GameplayDice_Reroll::ResetCombo() {
    combo = 0;
}

void GameplayDice_Reroll::ManualReroll() {
    ResetCombo();
    Reroll();
}

void GameplayDice_Reroll::Reroll() {
    if (!currentTower || !currentLevelSO) return;
    const int n = currentLevelSO->NumberOfDices;
    // Six sides per die, so two dice ask for 12 entries.
    BlockDataList allDicesSides = Cycle(ShuffleDealt(), 6 * n);
    BlockDataList upDicesSides = currentTower->GetPossibleUpBlockData_Reroll(n);
    SetThrow(upDicesSides);
    // A tower without blocks gets no throw: the dice stay hidden.
    if (upDicesSides.empty() && n > 0) return;
    MarkClickableBlocks(true);
    SendSetDices(n, std::move(allDicesSides), std::move(upDicesSides));
}

void GameplayDice_Reroll::MarkClickableBlocks(bool clear) {
    if (GameplayConfiguration::instance().MarkClickableBlocks) MarkDiceLeft(clear);
}

}  // namespace game
