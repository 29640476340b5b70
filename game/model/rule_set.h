// RuleSet: one row per rule set of the game, everything that sets one apart: its name, how many
// dice it throws, the kinds of faces, how a throw is dealt, what the dice allow, which dice a
// pull uses, what follows a pull, the way out of a dead end and its rule card. The rows are
// constant data; what is truly a set's own lives in its file (rule_set_classic.cpp, ...). A new
// rule set is one more file and one more row here.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "game/core/block_data.h"
#include "game/core/level_so.h"
#include "game/model/board.h"
#include "game/model/thrown_dice.h"

namespace game {

// What the rules ask of a throw: the board as it is now and the match's dealt blocks, in the
// order the last throw left them (each throw shuffles them in place).
struct ThrowContext {
    const Board& board;
    std::vector<BlockId>& dealt;
    const LevelSO& level;
};

// What follows a pull once its dice are used.
struct AfterPull {
    bool hideDice = false;  // the throw is over
    bool reThrow = false;   // a new throw follows at once
    bool noMoveLeft = false;  // the dice left can take no block: the level is lost
};

enum class FaceKinds { ColourAndShape, ColourOrShape };
// Which setting marks the blocks the dice allow: never by the rules' own choice but by a
// gameplay setting, or always.
enum class Marking { ByClassicSetting, BySetting, Always };

struct RuleSet {
    DiceGameplayType type;
    std::string_view name;
    FaceKinds faces;
    int (*diceCount)(const LevelSO& level);
    ThrownDice (*deal)(ThrowContext& context);
    bool (*allows)(const ThrownDice& dice, const Piece& piece);
    // Marks the dice the pull of `piece` uses; their indices in the order used.
    std::vector<int> (*use)(ThrownDice& dice, const Piece& piece);
    // atWinningCount: the board is down to the blocks that win once gravity has run.
    AfterPull (*after)(const ThrownDice& dice, const Board& board, bool atWinningCount);
    bool reThrowForSale;  // a paid re-throw is a way out, offered once a die of a throw is used
    bool combo;           // accepted pulls count up until a paid re-throw
    Marking marking;
    std::string_view ruleCard;  // the rule card's text field (RuleCardScreen.json)
};

// Every rule set, in DiceGameplayType order.
std::span<const RuleSet* const> RuleSets();
// The row of `type`; null for a value no row has.
const RuleSet* FindRuleSet(DiceGameplayType type);

// Shared by the rows: the dealt blocks shuffled in place and cycled to `count` whole faces.
std::vector<Die> DealtSides(ThrowContext& context, int count);
// `count` faces from `candidates` shuffled in place, repeating in that order; none without a
// candidate.
std::vector<Die> FacesFrom(std::vector<BlockId> candidates, const Board& board, int count);
// The blocks a fresh throw may name: the safe ones, or every block when none is safe.
std::vector<BlockId> SafeCandidates(const Board& board);
bool AnyMatch(const ThrownDice& dice, const Piece& piece);
std::vector<int> UseMatchingDie(ThrownDice& dice, const Piece& piece);

namespace rule_sets {
extern const RuleSet kClassic;
extern const RuleSet kReroll;
extern const RuleSet kDoubleCoding;
}  // namespace rule_sets

}  // namespace game
