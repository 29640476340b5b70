// The recipes of the game's templates, one file each: the tower, the block and the chest
// (tower_template.cpp, ...), and the five screens, whose trees are the UI templates
// Templates/<Name>.json (gameplay_screen_template.cpp, ...). RegisterGameTemplates (
// game_templates.h) registers them all; each throws engine::AssetError on a malformed file.
#pragma once

#include "engine/platform/records/json.h"

namespace app {

// The JSON Schema of each recipe's values file (Templates/Tower.json, ...), from its field list.
engine::Json TowerValuesSchema();
engine::Json BlockValuesSchema();
engine::Json ChestValuesSchema();

void RegisterTower();
void RegisterBlock();
void RegisterChest();

void RegisterGameplayScreen();
void RegisterWinScreen();
void RegisterLoseScreen();
void RegisterTutorialScreen();
void RegisterRuleCardScreen();
void RegisterSettingsScreen();

}  // namespace app
