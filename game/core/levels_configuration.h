// LevelsConfiguration: the level list (Levels.json). AllLevels and devLevel name level assets
// under Resources/Levels/ (<name>.json), loaded with the list. Play goes through AllLevels in
// order and, after the last one, repeats from LevelRepeatStartIndex (GetReapitingLevel).
#pragma once

#include <vector>

#include "game/core/configuration.h"
#include "game/core/level_so.h"

namespace game {

class LevelsConfiguration : public ConfigurationKind<LevelsConfiguration> {
  public:
    std::vector<LevelSOPtr> AllLevels;  // play order
    int LevelRepeatStartIndex = 0;      // 0 <= R < AllLevels.size(), checked at load
    // "DEV"
    bool useDevLevel = false;
    LevelSOPtr devLevel;  // null unless named; required when useDevLevel is set

    // The level for 0-based progress `levelProgress`: AllLevels[levelProgress] while in the
    // list, then R + (levelProgress - R) mod (n - R). A negative progress counts as 0. Null
    // (with an error logged) only when AllLevels is empty.
    LevelSOPtr GetReapitingLevel(int levelProgress) const;

    static constexpr const char* kAssetName = "Levels";
    static LevelsConfiguration Load(const engine::JsonAsset& asset);
};

}  // namespace game
