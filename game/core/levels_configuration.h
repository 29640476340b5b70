// LevelsConfiguration: the level list (Levels.json). AllLevels and devLevel name level assets
// under Resources/Levels/ (<name>.json), loaded with the list. Play goes through AllLevels in
// order and, after the last one, repeats from LevelRepeatStartIndex (GetReapitingLevel).
#pragma once

#include <vector>

#include "game/core/configuration.h"
#include "game/core/level_so.h"

namespace game {

// A level asset stored by name, loaded (and checked) when the list is read; `nullable` lets the
// stored value be null (no level). Two references are equal when their levels are.
struct LevelRef {
    using Value = LevelSOPtr;
    bool nullable = false;
    void Read(const engine::Json& v, LevelSOPtr& out, const engine::FieldPlace& at,
              const std::string& key) const;
    void Check(const LevelSOPtr&, const engine::FieldPlace&, const std::string&) const {}
    engine::Json Write(const LevelSOPtr& level) const;
    engine::Json Schema() const;
    bool Equal(const LevelSOPtr& a, const LevelSOPtr& b) const;
};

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
    // The designer's level by its own name while useDevLevel is set (`--level NAME`), which the
    // screens show instead of the level's number; "" otherwise.
    std::string DevLevelTitle() const;

    using C = LevelsConfiguration;
    static constexpr auto fields = std::tuple{
        engine::Field{"AllLevels", &C::AllLevels, engine::List<LevelRef>{},
                      "the levels in play order"},
        engine::Field{"LevelRepeatStartIndex", &C::LevelRepeatStartIndex,
                      "index in AllLevels where play goes on after the last level"},
        engine::Field{"useDevLevel", &C::useDevLevel,
                      "play devLevel at every level (a designer's switch)"},
        engine::Field{"devLevel", &C::devLevel, LevelRef{.nullable = true},
                      "the level played while useDevLevel is set, or null"},
    };
    // The repeat index falls inside the list; a dev level is named when it is used.
    static void CheckRecord(const LevelsConfiguration& c, const engine::FieldPlace& at);

    static constexpr const char* kAssetName = "Levels";
};

}  // namespace game
