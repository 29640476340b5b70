// The vocabulary of the tower: colours, shapes, orientations, slots, floor layouts, rule
// variants, and BlockData, the record one block carries. Records have reference identity:
// the block, the tower's dealt list and the dice lists share the very same record, so they
// travel as BlockDataPtr. Matching compares colour and shape, never identity.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/records/enum_names.h"

namespace game {

enum class BlockColor : int32_t { Color_1, Color_2, Color_3, Color_4, Color_5, Color_6, NoColor };
enum class BlockShape : int32_t { Shape_1, Shape_2, Shape_3, Shape_4, Shape_5, Shape_6, NoShape };
// _X: blocks lie along world x, side by side along z (even floors); _Z: the other way.
enum class BlockOrientation : int32_t { _X, _Z };
// Slot across the floor; the offset in world units is the value minus one.
enum class BlockPosition : int32_t { Negative, Center, Positive };
enum class BlockArrangement : int32_t { FullFloor, TwoLeft, TwoRight, TwoEdges, OneCenter };
enum class DiceGameplayType : int32_t { Classic, Reroll, DoubleCoding };

inline constexpr int kBlockArrangementCount = 5;

inline float SlotOffset(BlockPosition position) {
    return static_cast<float>(position) - 1.0f;
}

class BlockData {
  public:
    BlockData(game::BlockColor blockColor, game::BlockShape blockShape)
        : BlockColor(blockColor), BlockShape(blockShape) {}

    // Same colour and same shape.
    bool Matches(const BlockData& other) const {
        return BlockColor == other.BlockColor && BlockShape == other.BlockShape;
    }

    game::BlockColor BlockColor;
    game::BlockShape BlockShape;
    game::BlockOrientation BlockOrientation = game::BlockOrientation::_X;
    game::BlockPosition BlockPosition = game::BlockPosition::Negative;
};

using BlockDataPtr = std::shared_ptr<BlockData>;
using BlockDataList = std::vector<BlockDataPtr>;

// Name tables for reading and writing the enumerations in assets.
const engine::EnumNames<BlockColor>& BlockColorNames();
const engine::EnumNames<BlockShape>& BlockShapeNames();
const engine::EnumNames<BlockArrangement>& BlockArrangementNames();

// The slots a floor layout fills: Negative, Center, Positive.
std::array<bool, 3> FilledSlots(BlockArrangement arrangement);
const engine::EnumNames<DiceGameplayType>& DiceGameplayTypeNames();

}  // namespace game
