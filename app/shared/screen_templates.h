// Loading of the screens' UI templates: Templates/<Name>.json read by the generic UI template
// builder with the game's component kinds and actions (game::ScreenTemplateKinds) and the
// labels' sprite sets of Templates/SpriteSets.json. A screen's recipe adds the kind of its own
// component, loads its file, requires the nodes its code binds, and registers the recipe.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/ui_template.h"

namespace app {

// The game's kinds with the sprite sets; throws engine::AssetError on a malformed set.
engine::UiTemplateKinds ScreenKinds();
// Templates/<name>.json as a UI template; throws engine::AssetError naming file and field.
std::shared_ptr<const engine::UiTemplate> LoadScreenTemplate(const std::string& name,
                                                             const engine::UiTemplateKinds& kinds);
// A start-up check beside the level checks (level_checks.h): every screen GUI.json lists has
// a registered template. Throws engine::AssetError naming GUI.json and the entry.
void CheckScreensCanBeMade();

}  // namespace app
