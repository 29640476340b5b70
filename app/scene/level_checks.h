// The checks the game makes at start-up, before any tower is built: the templates the assets
// name exist, the font is whole, and every level finds its chest template and a look for each colour and shape it
// deals. The game runs them once (CheckLevelsCanBeBuilt); `dicetower-tools level check` runs
// the same ones on the files it is given. Each throws engine::AssetError naming the file and
// the field. The templates must be registered and the assets root set.
#pragma once

#include <string>
#include <vector>

#include "game/core/level_so.h"

namespace app {

// Assets.json: the tower and block templates exist.
void CheckAssetTemplates();
// One level, found at `path`: its chest template exists and the look tables cover it.
void CheckLevelCanBeBuilt(const game::LevelSO& level, const std::string& path);
// Everything above for the configured levels; the list names at least one level.
void CheckLevelsCanBeBuilt();

// What the string tables lack, one line each ("FILE: texts.KEY: problem"): the texts a
// language leaves to English (and keys English lacks), and the characters the glyph atlas
// does not bake (assets/fonts/charset.txt, which scripts/make-font-subset.sh writes from the
// tables). The game logs both at start; `level validate` warns of the first, refuses the second.
std::vector<std::string> TextFallbacks();
std::vector<std::string> MissingGlyphs();

// Every designer file the game reads, as the game reads it at start-up (and again when a
// designer's change is reloaded) and as `dicetower-tools level validate` checks it: every
// configuration, the templates' values (registering the game's templates), the levels, the
// screens and the dice tray with its recordings. Throws engine::AssetError naming the file and
// the field.
void RegisterAndCheckAssets();

}  // namespace app
