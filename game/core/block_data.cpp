/*
 * Supplies the spelled names of the tower's enumerations and the slots each floor layout fills.
 * Every name table is a static local, built on the first call and shared by reference afterwards,
 * so static initialisers in other files can use it without depending on initialisation order. A
 * new enumerator needs its row here as well as its declaration.
 */
#include "game/core/block_data.h"

namespace game {

// NoColor has a row like the real colours, so the table covers every value of the enumeration and
// not just those a palette supplies.
const engine::EnumNames<BlockColor>& BlockColorNames() {
    static const engine::EnumNames<BlockColor> names{{{BlockColor::Color_1, "Color_1"},
                                                      {BlockColor::Color_2, "Color_2"},
                                                      {BlockColor::Color_3, "Color_3"},
                                                      {BlockColor::Color_4, "Color_4"},
                                                      {BlockColor::Color_5, "Color_5"},
                                                      {BlockColor::Color_6, "Color_6"},
                                                      {BlockColor::NoColor, "NoColor"}}};
    return names;
}

const engine::EnumNames<BlockShape>& BlockShapeNames() {
    static const engine::EnumNames<BlockShape> names{{{BlockShape::Shape_1, "Shape_1"},
                                                      {BlockShape::Shape_2, "Shape_2"},
                                                      {BlockShape::Shape_3, "Shape_3"},
                                                      {BlockShape::Shape_4, "Shape_4"},
                                                      {BlockShape::Shape_5, "Shape_5"},
                                                      {BlockShape::Shape_6, "Shape_6"},
                                                      {BlockShape::NoShape, "NoShape"}}};
    return names;
}

const engine::EnumNames<BlockArrangement>& BlockArrangementNames() {
    static const engine::EnumNames<BlockArrangement> names{
        {{BlockArrangement::FullFloor, "FullFloor"},
         {BlockArrangement::TwoLeft, "TwoLeft"},
         {BlockArrangement::TwoRight, "TwoRight"},
         {BlockArrangement::TwoEdges, "TwoEdges"},
         {BlockArrangement::OneCenter, "OneCenter"}}};
    return names;
}

const engine::EnumNames<DiceGameplayType>& DiceGameplayTypeNames() {
    static const engine::EnumNames<DiceGameplayType> names{
        {{DiceGameplayType::Classic, "Classic"},
         {DiceGameplayType::Reroll, "Reroll"},
         {DiceGameplayType::DoubleCoding, "DoubleCoding"}}};
    return names;
}

// The result is indexed by the value of BlockPosition, which SlotOffset turns into world units.
// TwoEdges gives true, false, true, so slots 0 and 2 are filled, at offsets -1 and +1, and the
// centre at 0 stays empty.
std::array<bool, 3> FilledSlots(BlockArrangement arrangement) {
    switch (arrangement) {
        case BlockArrangement::TwoLeft:
            return {true, true, false};
        case BlockArrangement::TwoRight:
            return {false, true, true};
        case BlockArrangement::TwoEdges:
            return {true, false, true};
        case BlockArrangement::OneCenter:
            return {false, true, false};
        // Shares its result with default, so a value outside the enumeration also yields a full
        // floor.
        case BlockArrangement::FullFloor:
        default:
            return {true, true, true};
    }
}

}  // namespace game
