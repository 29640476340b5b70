// The block vocabulary (BlockData and the colour, shape, slot, layout and rule-variant
// enumerations) as the level code names it. Defined in game/core/block_data.h, since the
// configuration kinds read level assets and core sits below every other game folder.
#pragma once

#include "game/core/block_data.h"
