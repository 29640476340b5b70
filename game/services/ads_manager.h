// AdsManager: starts the ad-mediation client on its first frame (ready handler, SDK key, user
// identifier, verbose logging, initialise with no ad units). The game shows no ads. The key
// comes from the scene (ServicesSettings); it is handed to the client and kept nowhere else.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace game {

class AdsManager : public engine::Component {
  public:
    std::string sdkKey;

  protected:
    void Start() override;
};

}  // namespace game
