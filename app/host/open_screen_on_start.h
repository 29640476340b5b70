// OpenScreenOnStart: opens one screen over the first level once it is in play, as the
// screen's button would (`dicetower --open SCREEN`), then removes itself. Made by RunMain.
#pragma once

#include "engine/scene/component.h"
#include "game/core/gui_screen_type.h"

namespace app {

class OpenScreenOnStart : public engine::Component {
  public:
    game::GUIScreenType screen = game::GUIScreenType::Map;

  protected:
    void Update() override;
};

}  // namespace app
