/*
 * Looks up themes and combo bonuses by linear scan, and checks the rules between fields that the
 * single-field ranges in the header cannot express.
 */
#include "game/core/rewards_configuration.h"

#include <set>

namespace game {

// The pointer leads into Themes, so it holds only while that vector is unchanged.
const ThemeSO* RewardsConfiguration::FindTheme(const std::string& name) const {
    for (const ThemeSO& theme : Themes)
        if (theme.name == name) return &theme;
    return nullptr;
}

int RewardsConfiguration::ComboBonus(int combo) const {
    // The lists pair up by index and the shorter one ends the scan. Only an exact match pays: with
    // milestones 3 and 5, a combo of 4 gives 0.
    for (size_t i = 0; i < ComboMilestones.size() && i < ComboBonuses.size(); ++i)
        if (ComboMilestones[i] == combo) return ComboBonuses[i];
    return 0;
}

void RewardsConfiguration::CheckRecord(const RewardsConfiguration& c,
                                       const engine::FieldPlace& at) {
    for (size_t i = 1; i < c.ComboMilestones.size(); ++i)
        if (c.ComboMilestones[i] <= c.ComboMilestones[i - 1])
            at.Fail(engine::EntryKey("ComboMilestones", i), "must be above the milestone before it");
    if (c.ComboBonuses.size() != c.ComboMilestones.size())
        at.Fail("ComboBonuses", "must give one bonus for each of ComboMilestones");
    std::set<std::string> names;
    for (size_t i = 0; i < c.Themes.size(); ++i)
        if (!names.insert(c.Themes[i].name).second)
            at.Fail(engine::EntryKey("Themes", i) + ".name",
                    "\"" + c.Themes[i].name + "\" is used by an earlier theme");
    if (!c.Themes.empty() && c.Themes.front().price != 0)
        at.Fail("Themes[0].price", "the first theme is the base look and must be free");
    const DailyLevelRange& d = c.DailyLevel;
    if (d.maxHeight < d.minHeight) at.Fail("DailyLevel.maxHeight", "must not be below minHeight");
    if (d.maxDice < d.minDice) at.Fail("DailyLevel.maxDice", "must not be below minDice");
    // With minHeight 5 the largest offset that passes is 4, so even the shortest tower unlocks its
    // chest at least one floor up.
    if (d.unlockBelowTop >= d.minHeight)
        at.Fail("DailyLevel.unlockBelowTop", "must be below minHeight");
}

}  // namespace game
