// GameplayDice_DoubleCoding: the rule component of double-coding levels (the rules are the
// DoubleCoding row, game/model/rule_set_double_coding.cpp): colour dice and shape dice, a block
// needs one of each, and two dice left that name no block lose the level.
#pragma once

#include "game/rules/gameplay_dice.h"

namespace game {

class GameplayDice_DoubleCoding : public GameplayDice {};

}  // namespace game
