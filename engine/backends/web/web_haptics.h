// WebHapticsBackend: plays the game's haptics through navigator.vibrate where the browser has
// it (most phones' browsers); elsewhere it stays silent. Installed by the web host.
#pragma once

#include "engine/platform/system/haptics.h"

namespace engine {

class WebHapticsBackend : public HapticsBackend {
  public:
    void LightTap() override;
    void Failure() override;
};

}  // namespace engine
