#include "game/model/rule_set.h"

#include "game/core/collections_extensions.h"

namespace game {

namespace {
// The table: one row per rule set, each defined in its own file.
const RuleSet* const kRows[] = {&rule_sets::kClassic, &rule_sets::kReroll,
                                &rule_sets::kDoubleCoding};
}  // namespace

std::span<const RuleSet* const> RuleSets() {
    return kRows;
}

const RuleSet* FindRuleSet(DiceGameplayType type) {
    for (const RuleSet* row : kRows)
        if (row->type == type) return row;
    return nullptr;
}

std::vector<Die> DealtSides(ThrowContext& context, int count) {
    CollectionsExtensions::Shuffle(context.dealt);
    std::vector<Die> sides;
    if (context.dealt.empty()) return sides;
    sides.reserve(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        BlockId id = context.dealt[static_cast<size_t>(i) % context.dealt.size()];
        const Piece& p = context.board.piece(id);
        sides.push_back({p.color, p.shape, id, true});
    }
    return sides;
}

std::vector<Die> FacesFrom(std::vector<BlockId> candidates, const Board& board, int count) {
    CollectionsExtensions::Shuffle(candidates);
    std::vector<Die> faces;
    if (candidates.empty()) return faces;
    for (int i = 0; i < count; ++i) {
        BlockId id = candidates[static_cast<size_t>(i) % candidates.size()];
        const Piece& p = board.piece(id);
        faces.push_back({p.color, p.shape, id, true});
    }
    return faces;
}

std::vector<BlockId> SafeCandidates(const Board& board) {
    std::vector<BlockId> safe = board.SafeBlocks();
    // Every floor may hold two edge blocks and nothing else: then nothing is safe, and the
    // faces come from any block rather than from nothing.
    return safe.empty() ? board.Blocks() : safe;
}

bool AnyMatch(const ThrownDice& dice, const Piece& piece) {
    return std::ranges::any_of(dice.dice, [&](const Die& d) { return d.left && d.Matches(piece); });
}

std::vector<int> UseMatchingDie(ThrownDice& dice, const Piece& piece) {
    for (size_t i = 0; i < dice.dice.size(); ++i)
        if (dice.dice[i].left && dice.dice[i].Matches(piece)) {
            dice.dice[i].left = false;
            return {static_cast<int>(i)};
        }
    return {};
}

}  // namespace game
