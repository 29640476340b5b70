// The tower's look under the player's chosen theme: the base look tables of Assets.json with
// the chosen theme's (Rewards.json) laid over them. The chosen theme is the world's (the game
// manager sets it from the record); a world that sets none shows the base look. Blocks and
// dice read their colours and symbols here.
#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "game/core/assets_configuration.h"

namespace game {

// Chooses the theme of this world by name; "" or an unknown name is the base look.
void SetChosenTheme(const std::string& name);
const std::string& ChosenTheme();

// The look tables now: AssetsConfiguration's, with the chosen theme's non-empty tables in
// their place. Valid until the next SetChosenTheme or configuration reload.
const AssetsConfiguration& ThemedAssets();
// The sky of the chosen theme (the first theme's for the base look).
glm::vec4 ThemedSky();

}  // namespace game
