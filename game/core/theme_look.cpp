/*
 * Lays the chosen theme's tables over the base assets and hands out the result. The choice and the
 * combined copy live in the current world's state, so each world has its own. ThemedAssets builds
 * the copy on demand and keeps it until the loaded assets or the chosen name change; the sky is
 * looked up on each call.
 */
#include "game/core/theme_look.h"

#include <memory>

#include "engine/platform/system/world.h"
#include "game/core/rewards_configuration.h"

namespace game {

namespace {

struct ThemeState {
    std::string chosen;
    // The laid-over tables, made for these assets and this theme.
    std::shared_ptr<const AssetsConfiguration> made;
    std::shared_ptr<const AssetsConfiguration> madeFrom;  // kept: a reload cannot reuse it
    std::string madeFor;
};

ThemeState& State() {
    return engine::World::Current().Get<ThemeState>();
}

// A theme's greyed block: its colour sunk towards the base look's slate, with a light symbol.
BlockColorSO Greyed(const BlockColorSO& normal) {
    constexpr glm::vec4 kSlate{0.227f, 0.247f, 0.290f, 1.0f};  // #3A3F4A
    BlockColorSO grey;
    // For a white block the red channel is (0.28 + 0.72 * 0.227) * 0.85, about 0.38.
    grey.BaseColor = (0.28f * normal.BaseColor + 0.72f * kSlate) * 0.85f;
    grey.ShadowColor = grey.BaseColor * 0.62f;
    grey.SpriteColor = 0.3f * normal.BaseColor + glm::vec4(0.7f);
    // The mixes above scale alpha too (an opaque base would come out at 0.85), so it is set back
    // to opaque.
    grey.BaseColor.a = grey.ShadowColor.a = grey.SpriteColor.a = 1.0f;
    return grey;
}

template <class T>
void LayOver(std::vector<T>& base, const std::vector<T>& theme) {
    // A shorter table keeps the base entries past its end (NoColor and NoShape faces).
    for (size_t i = 0; i < theme.size() && i < base.size(); ++i) base[i] = theme[i];
    // A longer theme table extends the base: with 4 base and 6 theme entries, 4 are replaced and 2
    // appended.
    for (size_t i = base.size(); i < theme.size(); ++i) base.push_back(theme[i]);
}

}  // namespace

void SetChosenTheme(const std::string& name) {
    State().chosen = name;
}

const std::string& ChosenTheme() {
    return State().chosen;
}

const AssetsConfiguration& ThemedAssets() {
    const AssetsConfiguration& base = AssetsConfiguration::instance();
    ThemeState& state = State();
    const ThemeSO* theme =
        state.chosen.empty() ? nullptr : RewardsConfiguration::instance().FindTheme(state.chosen);
    // No choice, or a name that no theme has, gives the base assets.
    if (!theme) return base;
    std::shared_ptr<const AssetsConfiguration> loaded = AssetsConfiguration::Loaded();
    // Rebuilding releases the earlier copy, so callers should not keep the returned reference
    // across a theme change or a reload.
    if (!state.made || state.madeFrom != loaded || state.madeFor != state.chosen) {
        auto look = std::make_shared<AssetsConfiguration>(base);
        LayOver(look->NormalBlockSO, theme->NormalBlockSO);
        std::vector<BlockColorSO> greyed;
        std::vector<glm::vec4> faces;
        for (const BlockColorSO& c : theme->NormalBlockSO) {
            greyed.push_back(Greyed(c));
            faces.push_back(c.BaseColor);
        }
        LayOver(look->GrayedBlockSO, greyed);
        // Die faces take the full block colour, not the greyed one.
        LayOver(look->AllBlockColorData, faces);
        LayOver(look->AllBlockShapeData, theme->AllBlockShapeData);
        state.made = std::move(look);
        state.madeFrom = std::move(loaded);
        state.madeFor = state.chosen;
    }
    return *state.made;
}

glm::vec4 ThemedSky() {
    const std::string& chosen = ChosenTheme();
    const RewardsConfiguration& rewards = RewardsConfiguration::instance();
    if (const ThemeSO* theme = chosen.empty() ? nullptr : rewards.FindTheme(chosen))
        return theme->SkyColor;
    // Without a matching theme the first theme's sky serves, and with no themes at all the
    // struct's default.
    if (!rewards.Themes.empty()) return rewards.Themes.front().SkyColor;
    return ThemeSO{}.SkyColor;
}

}  // namespace game
