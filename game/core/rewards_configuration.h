// RewardsConfiguration: what the player's progress pays and costs (Rewards.json): the digging
// rule of the stars, the combo bonus of Reroll levels, the shop's hint and tower themes, and
// the shape of the level of the day. Loaded once through instance(); design data.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "game/core/assets_configuration.h"
#include "game/core/block_color_so.h"
#include "game/core/configuration.h"

namespace game {

// A look for the tower, bought in the shop: the block colours, the symbols and the sky. A
// table it leaves empty keeps the base look's (Assets.json); its greyed blocks and die faces
// follow its block colours (theme_look.h). Its colours are held to the colour-vision check as
// the base palette is.
struct ThemeSO {
    std::string name;   // saved in the player's record: never rename a shipped one
    std::string title;  // the key of its name in the shop; empty: the name itself
    int price = 0;      // 0: every player owns it
    std::vector<BlockColorSO> NormalBlockSO;
    std::vector<std::string> AllBlockShapeData;
    glm::vec4 SkyColor{0.56f, 0.74f, 0.86f, 1.0f};

    using ColorSets = engine::List<engine::Nested<BlockColorSO, kBlockColorSOFields>>;
    static constexpr auto fields = std::tuple{
        engine::Field{"name", &ThemeSO::name, engine::Text{"must name the theme"},
                      engine::Presence::Required,
                      "the theme's name, kept in the player's save: never rename a shipped one"},
        engine::Field{"title", &ThemeSO::title, "the string tables' key of what the shop calls it"},
        engine::Field{"price", &ThemeSO::price, engine::Int{0, 1000000},
                      "coins it costs; 0: every player has it"},
        engine::Field{"NormalBlockSO", &ThemeSO::NormalBlockSO, ColorSets{},
                      "block colours by BlockColor; empty keeps the base look's"},
        engine::Field{"AllBlockShapeData", &ThemeSO::AllBlockShapeData,
                      engine::List<SpriteName>{},
                      "symbol sprites by BlockShape; empty keeps the base look's"},
        engine::Field{"SkyColor", &ThemeSO::SkyColor, "the sky behind the tower"},
    };
};

// The ranges the level of the day is drawn from.
struct DailyLevelRange {
    int minHeight = 5;
    int maxHeight = 8;
    int maxColors = 3;
    int maxShapes = 3;
    int minDice = 2;
    int maxDice = 3;
    int unlockBelowTop = 2;  // the chest unlocks this many floors below the top
    DiceGameplayType rule = DiceGameplayType::Classic;
    static constexpr auto fields = std::tuple{
        engine::Field{"minHeight", &DailyLevelRange::minHeight, engine::Int{2, 30},
                      "fewest floors of the day's tower"},
        engine::Field{"maxHeight", &DailyLevelRange::maxHeight, engine::Int{2, 30},
                      "most floors of the day's tower"},
        engine::Field{"maxColors", &DailyLevelRange::maxColors, engine::Int{1, 4},
                      "most colours dealt"},
        engine::Field{"maxShapes", &DailyLevelRange::maxShapes, engine::Int{1, 6},
                      "most shapes dealt"},
        engine::Field{"minDice", &DailyLevelRange::minDice, engine::Int{1, 6},
                      "fewest dice a throw"},
        engine::Field{"maxDice", &DailyLevelRange::maxDice, engine::Int{1, 6},
                      "most dice a throw"},
        engine::Field{"unlockBelowTop", &DailyLevelRange::unlockBelowTop, engine::Int{0, 29},
                      "floors below the top at which the chest unlocks"},
        engine::Field{"rule", &DailyLevelRange::rule, engine::Enum{&DiceGameplayTypeNames},
                      "the rule set of every day's level"},
    };
};

class RewardsConfiguration : public ConfigurationKind<RewardsConfiguration> {
  public:
    // "Stars": two for a chest opened at least this many floors below its unlock floor; the
    // colours of a star won and of one still to win, wherever stars are shown.
    int StarDigFloors = 1;
    glm::vec4 StarOnColor{0.95f, 0.66f, 0.23f, 1.0f};
    glm::vec4 StarOffColor{0.11f, 0.17f, 0.30f, 0.18f};
    // "Combo": the combo counts that pay a bonus once a level when first reached, rising, and
    // each one's bonus in coins (entry for entry).
    std::vector<int> ComboMilestones;
    std::vector<int> ComboBonuses;
    // "Shop"
    int HintPackPrice = 30;
    int HintPackSize = 3;
    std::vector<ThemeSO> Themes;  // the first is the base look, free
    // "Level of the day"
    DailyLevelRange DailyLevel;

    // The theme of that name, or null.
    const ThemeSO* FindTheme(const std::string& name) const;
    // The bonus a combo of `combo` pays when it is first reached in a level (0 for none).
    int ComboBonus(int combo) const;

    using C = RewardsConfiguration;
    static constexpr auto fields = std::tuple{
        engine::Field{"StarDigFloors", &C::StarDigFloors, engine::Int{0, 30},
                      "two stars: the chest opened at least this many floors below its unlock"},
        engine::Field{"StarOnColor", &C::StarOnColor, "a star won, on the map and the win card"},
        engine::Field{"StarOffColor", &C::StarOffColor, "a star still to win"},
        engine::Field{"ComboMilestones", &C::ComboMilestones,
                      engine::List<engine::Int>{{2, 1000}, 32},
                      "Reroll combo counts that pay a bonus, once a level, rising"},
        engine::Field{"ComboBonuses", &C::ComboBonuses, engine::List<engine::Int>{{0, 100000}, 32},
                      "coins each milestone pays, entry for entry"},
        engine::Field{"HintPackPrice", &C::HintPackPrice, engine::Int{0, 1000000},
                      "coins a pack of hints costs in the shop"},
        engine::Field{"HintPackSize", &C::HintPackSize, engine::Int{1, 99}, "hints in a pack"},
        engine::Field{"Themes", &C::Themes, engine::List<engine::Nested<ThemeSO>>{{}, 32},
                      "the shop's tower themes; the first is the base look, free"},
        engine::Field{"DailyLevel", &C::DailyLevel, engine::Nested<DailyLevelRange>{},
                      "the ranges the level of the day is drawn from"},
    };
    // Milestones rise and each has its bonus, theme names are unique and the first theme is free, the daily ranges
    // are ordered.
    static void CheckRecord(const RewardsConfiguration& c, const engine::FieldPlace& at);

    static constexpr const char* kAssetName = "Rewards";
};

}  // namespace game
