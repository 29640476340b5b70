// LevelSO, the level definition asset, as the level code names it. Defined in
// game/core/level_so.h, since the level list (LevelsConfiguration) loads it and core sits below
// every other game folder.
#pragma once

#include "game/core/level_so.h"
