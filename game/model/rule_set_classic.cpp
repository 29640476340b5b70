// Classic: every die shows a block the tower can lose safely at the moment of the throw; a
// block matching an available die may be taken and uses the lowest such die; the last die used
// brings the next throw at once. No re-throw is for sale; a restart is the way out.
#include "game/model/rule_set.h"

namespace game {

namespace classic_rules {

int DiceCount(const LevelSO& level) {
    return level.NumberOfDices;
}

ThrownDice Deal(ThrowContext& context) {
    const int n = DiceCount(context.level);
    ThrownDice t;
    t.sides = DealtSides(context, 6 * n);
    t.dice = FacesFrom(SafeCandidates(context.board), context.board, n);
    return t;
}

AfterPull After(const ThrownDice& dice, const Board&, bool) {
    // A new throw even at the winning count: the win follows once gravity has run.
    const bool over = dice.Left() == 0;
    return {over, over, false};
}

}  // namespace classic_rules

namespace rule_sets {
const RuleSet kClassic{
    .type = DiceGameplayType::Classic,
    .name = "Classic",
    .faces = FaceKinds::ColourAndShape,
    .diceCount = classic_rules::DiceCount,
    .deal = classic_rules::Deal,
    .allows = AnyMatch,
    .use = UseMatchingDie,
    .after = classic_rules::After,
    .reThrowForSale = false,
    .combo = false,
    .marking = Marking::ByClassicSetting,
    .ruleCard = "",  // the first rules the player meets need no card
};
}  // namespace rule_sets

}  // namespace game
