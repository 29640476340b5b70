// GameplayDice_Classic: the rule component of Classic levels (the rules themselves are the
// Classic row, game/model/rule_set_classic.cpp): every die shows a block the tower can lose
// safely at the moment of the throw, the last die used brings the next throw at once, and a
// restart is the way out of a dead end.
#pragma once

#include "game/rules/gameplay_dice.h"

namespace game {

class GameplayDice_Classic : public GameplayDice {};

}  // namespace game
