// The recipes of the game's templates, one file each: the tower, the block and the chest
// (tower_template.cpp, ...), and the five screens, whose trees are the UI templates
// Templates/<Name>.json (gameplay_screen_template.cpp, ...). RegisterGameTemplates (
// game_templates.h) registers them all; each throws engine::AssetError on a malformed file.
#pragma once

namespace app {

void RegisterTower();
void RegisterBlock();
void RegisterChest();

void RegisterGameplayScreen();
void RegisterWinScreen();
void RegisterLoseScreen();
void RegisterTutorialScreen();
void RegisterRuleCardScreen();
void RegisterSettingsScreen();
void RegisterMapScreen();
void RegisterShopScreen();

}  // namespace app
