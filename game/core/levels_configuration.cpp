#include "game/core/levels_configuration.h"

#include <cassert>

#include "engine/platform/log.h"

namespace game {

namespace {

// Loads the level asset `name`; a missing one is reported against the list's field.
LevelSOPtr LoadNamedLevel(const engine::JsonAsset& list, const std::string& field,
                          const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        list.Fail(field, "\"" + name + "\" is not a level asset name");
    std::filesystem::path path = Configuration::LevelsFolder() / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        list.Fail(field, "no level asset " + path.string());
    return std::make_shared<const LevelSO>(LoadLevelSO(path));
}

}  // namespace

LevelsConfiguration LevelsConfiguration::Load(const engine::JsonAsset& a) {
    LevelsConfiguration c;
    std::vector<std::string> names;
    a.Read("AllLevels", names);
    for (size_t i = 0; i < names.size(); ++i)
        c.AllLevels.push_back(LoadNamedLevel(a, "AllLevels[" + std::to_string(i) + "]", names[i]));
    a.Read("LevelRepeatStartIndex", c.LevelRepeatStartIndex);
    a.Read("useDevLevel", c.useDevLevel);
    if (a.Has("devLevel") && !a.json().at("devLevel").is_null()) {
        std::string devName;
        a.Read("devLevel", devName);
        c.devLevel = LoadNamedLevel(a, "devLevel", devName);
    }

    auto n = static_cast<int>(c.AllLevels.size());
    if (c.LevelRepeatStartIndex < 0 || (n > 0 && c.LevelRepeatStartIndex >= n))
        a.Fail("LevelRepeatStartIndex", "must be 0 to " + std::to_string(n > 0 ? n - 1 : 0) +
                                            " for " + std::to_string(n) + " levels");
    if (c.useDevLevel && !c.devLevel)
        a.Fail("devLevel", "must name a level when useDevLevel is set");
    return c;
}

LevelSOPtr LevelsConfiguration::GetReapitingLevel(int levelProgress) const {
    auto n = static_cast<int>(AllLevels.size());
    if (n == 0) {
        engine::Log::Error("LevelsConfiguration: AllLevels is empty");
        return nullptr;
    }
    if (levelProgress < 0) levelProgress = 0;  // only a damaged save file holds one
    int index;
    if (levelProgress < n) {
        index = levelProgress % n;
    } else {
        int r = LevelRepeatStartIndex;
        assert(r >= 0 && r < n && "Load checks the repeat index");
        index = r + (levelProgress - r) % (n - r);
    }
    return AllLevels[static_cast<size_t>(index)];
}

}  // namespace game
