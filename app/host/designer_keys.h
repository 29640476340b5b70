// DesignerKeys: the designer's tool buttons, reachable in the running desktop game on function
// keys (a phone has no keyboard): F1 lists them in the log, F2 collects the chest, F3 and F4
// show every block in its normal or grayed look, F5 / F6 / F7 run the tower's shake tools
// (about z, about x, the idle sway), F9 reloads the level and template files (AssetReload),
// F12 clears all game data, the record held in memory too. Each press is logged. A component of
// the window's scene when the game runs with --designer; KeyboardFocus hands it the keys it has
// no use for.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace app {

class KeyboardFocus;

class DesignerKeys : public engine::Component {
  public:
    static const char* Help();
    // Runs the tool on `key`; false for a key without one.
    bool Run(const std::string& key);
};

// Adds the designer's keys beside `focus`, which hands them the keys it has no use for.
DesignerKeys* AddDesignerKeys(KeyboardFocus& focus);

}  // namespace app
