// GameplayDice_Reroll: the rule component of Reroll levels (the rules are the Reroll row,
// game/model/rule_set_reroll.cpp): dice show any block, every pull raises the combo, and a
// paid re-throw is for sale once a die of a throw is used.
#pragma once

#include "game/rules/gameplay_dice.h"

namespace game {

class GameplayDice_Reroll : public GameplayDice {};

}  // namespace game
