/*
 * Turns the level names stored in the list into loaded LevelSO objects and picks the one to play
 * for a given progress. LevelRef handles a single reference: reading loads the asset it names,
 * writing gives back only the name. CheckRecord tests the list as a whole, and GetReapitingLevel
 * relies on that for its repeat arithmetic.
 */
#include "game/core/levels_configuration.h"

#include <cassert>

#include "engine/platform/system/log.h"
#include "engine/platform/files/file_system.h"

namespace game {

void LevelRef::Read(const engine::Json& v, LevelSOPtr& out, const engine::FieldPlace& at,
                    const std::string& key) const {
    if (v.is_null() && nullable) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) at.Fail(key, "expected a level name");
    std::string name = v.get<std::string>();
    // The name is joined to the levels folder, so a separator could lead to another folder and an
    // empty name would look for ".json".
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        at.Fail(key, "\"" + name + "\" is not a level asset name");
    std::filesystem::path path = Configuration::LevelsFolder() / (name + ".json");
    if (engine::KindOf(path) != engine::FileKind::File)
        at.Fail(key, "no level asset " + path.string());
    out = std::make_shared<const LevelSO>(LoadLevelSO(path));
}

engine::Json LevelRef::Write(const LevelSOPtr& level) const {
    if (!level) return nullptr;
    return level->name;
}

std::string LevelsConfiguration::DevLevelTitle() const {
    return useDevLevel && devLevel ? devLevel->name : std::string();
}

engine::Json LevelRef::Schema() const {
    engine::Json name = engine::Json::object();
    name["type"] = "string";
    // Same rule as in Read: at least one character, no slash or backslash.
    name["pattern"] = "^[^/\\\\]+$";
    engine::Json s = engine::Json::object();
    if (nullable) {
        s["anyOf"] = engine::Json::array();
        s["anyOf"].push_back(std::move(name));
        s["anyOf"].push_back({{"type", "null"}});
    } else {
        s = std::move(name);
    }
    s["description"] = "a level's file name in Resources/Levels/, without .json";
    return s;
}

bool LevelRef::Equal(const LevelSOPtr& a, const LevelSOPtr& b) const {
    // Two nulls are equal, one null is not; past this line both can be dereferenced. Levels
    // compare by content because Read makes a new object for every reference.
    if (!a || !b) return !a && !b;
    return *a == *b;
}

void LevelsConfiguration::CheckRecord(const LevelsConfiguration& c, const engine::FieldPlace& at) {
    auto n = static_cast<int>(c.AllLevels.size());
    if (c.LevelRepeatStartIndex < 0 || (n > 0 && c.LevelRepeatStartIndex >= n))
        at.Fail("LevelRepeatStartIndex", "must be 0 to " + std::to_string(n > 0 ? n - 1 : 0) +
                                             " for " + std::to_string(n) + " levels");
    if (c.useDevLevel && !c.devLevel)
        at.Fail("devLevel", "must name a level when useDevLevel is set");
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
        // With n = 10 and r = 4, progress 10 gives 4 + 6 % 6 = 4 and progress 13 gives 4 + 9 % 6 =
        // 7. r < n keeps the divisor at least 1.
        index = r + (levelProgress - r) % (n - r);
    }
    return AllLevels[static_cast<size_t>(index)];
}

}  // namespace game
