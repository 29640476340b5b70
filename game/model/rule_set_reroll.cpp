// Reroll: the dice show any block of the tower, safe or not; every accepted pull raises a combo
// that only a paid re-throw resets; the re-throw is for sale once the first die of a throw is
// used; no new throw is made once the tower is down to the winning count.
#include "game/model/rule_set.h"

namespace game {

namespace reroll_rules {

int DiceCount(const LevelSO& level) {
    return level.NumberOfDices;
}

ThrownDice Deal(ThrowContext& context) {
    const int n = DiceCount(context.level);
    ThrownDice t;
    t.sides = DealtSides(context, 6 * n);
    t.dice = FacesFrom(context.board.Blocks(), context.board, n);
    return t;
}

AfterPull After(const ThrownDice& dice, const Board&, bool atWinningCount) {
    const bool over = dice.Left() == 0;
    return {over, over && !atWinningCount, false};
}

}  // namespace reroll_rules

namespace rule_sets {
const RuleSet kReroll{
    .type = DiceGameplayType::Reroll,
    .name = "Reroll",
    .faces = FaceKinds::ColourAndShape,
    .diceCount = reroll_rules::DiceCount,
    .deal = reroll_rules::Deal,
    .allows = AnyMatch,
    .use = UseMatchingDie,
    .after = reroll_rules::After,
    .reThrowForSale = true,
    .combo = true,
    .marking = Marking::BySetting,
    .ruleCard = "rerollText",
};
}  // namespace rule_sets

}  // namespace game
