// DoubleCoding: colour dice (0 to Nc - 1) show only a colour, shape dice (Nc to Nc + Ns - 1)
// only a shape; a block needs an available die of each and uses the lowest of each. With two
// dice left the level is lost when no block carries what they show; with one or none left the
// next throw follows. Colour die i and shape die i come from the same safe block.
#include <algorithm>

#include "game/model/rule_set.h"

namespace game {

namespace double_coding_rules {

int DiceCount(const LevelSO& level) {
    return level.NumberOfDicesColors + level.NumberOfDicesShapes;
}

ThrownDice Deal(ThrowContext& context) {
    const int nc = context.level.NumberOfDicesColors;
    const int ns = context.level.NumberOfDicesShapes;
    ThrownDice t;
    std::vector<Die> dealt = DealtSides(context, 6 * std::max(nc, ns));
    if (!dealt.empty()) {
        for (int i = 0; i < 6 * nc; ++i)
            t.sides.push_back({dealt[static_cast<size_t>(i) % dealt.size()].color, BlockShape::NoShape});
        for (int j = 0; j < 6 * ns; ++j)
            t.sides.push_back({BlockColor::NoColor, dealt[static_cast<size_t>(j) % dealt.size()].shape});
    }
    std::vector<Die> candidates =
        FacesFrom(SafeCandidates(context.board), context.board, std::max(nc, ns));
    if (candidates.empty()) return t;
    for (int i = 0; i < nc; ++i) t.dice.push_back({candidates[i].color, BlockShape::NoShape});
    for (int j = 0; j < ns; ++j) t.dice.push_back({BlockColor::NoColor, candidates[j].shape});
    return t;
}

bool Allows(const ThrownDice& dice, const Piece& piece) {
    bool colour = false, shape = false;
    for (const Die& d : dice.dice) {
        if (!d.left) continue;
        colour = colour || d.color == piece.color;
        shape = shape || d.shape == piece.shape;
    }
    return colour && shape;
}

std::vector<int> Use(ThrownDice& dice, const Piece& piece) {
    std::vector<int> used;
    for (size_t i = 0; i < dice.dice.size(); ++i)
        if (dice.dice[i].left && dice.dice[i].color == piece.color) {
            dice.dice[i].left = false;
            used.push_back(static_cast<int>(i));
            break;
        }
    for (size_t i = 0; i < dice.dice.size(); ++i)
        if (dice.dice[i].left && dice.dice[i].shape == piece.shape) {
            dice.dice[i].left = false;
            used.push_back(static_cast<int>(i));
            break;
        }
    return used;
}

// Two dice left: some block must carry the colour of the one and the shape of the other.
bool PairExists(const ThrownDice& dice, const Board& board) {
    std::vector<Die> left = dice.DiceLeft();
    const Die& first = left[0];
    const Die& second = left[1];
    const BlockColor colour = first.color == BlockColor::NoColor ? second.color : first.color;
    const BlockShape shape = first.color == BlockColor::NoColor ? first.shape : second.shape;
    for (BlockId id : board.Blocks())
        if (board.piece(id).color == colour && board.piece(id).shape == shape) return true;
    return false;
}

AfterPull After(const ThrownDice& dice, const Board& board, bool atWinningCount) {
    AfterPull next;
    const int left = dice.Left();
    // At the winning count no further move is needed: two dice naming no block are no loss.
    if (left == 2 && !atWinningCount) next.noMoveLeft = !PairExists(dice, board);
    // A die left over (unequal colour and shape counts) goes with its throw.
    if (left <= 1) next.hideDice = next.reThrow = true;
    return next;
}

}  // namespace double_coding_rules

namespace rule_sets {
const RuleSet kDoubleCoding{
    .type = DiceGameplayType::DoubleCoding,
    .name = "DoubleCoding",
    .faces = FaceKinds::ColourOrShape,
    .diceCount = double_coding_rules::DiceCount,
    .deal = double_coding_rules::Deal,
    .allows = double_coding_rules::Allows,
    .use = double_coding_rules::Use,
    .after = double_coding_rules::After,
    .reThrowForSale = false,
    .combo = false,
    .marking = Marking::Always,
    .ruleCard = "doubleCodingText",
};
}  // namespace rule_sets

}  // namespace game
