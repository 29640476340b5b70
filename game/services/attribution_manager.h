// AttributionManager: starts the install-attribution client on its first frame: a production
// configuration from the app token (logging may be suppressed), log level info, sending in
// the background allowed, the client's runtime object, then the start. The token comes from
// the scene (ServicesSettings) and is kept nowhere else.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace game {

class AttributionManager : public engine::Component {
  public:
    std::string androidAppToken;

    void InitAttribution(const std::string& appToken);

  protected:
    void Start() override;
};

// The attribution client's runtime component, on the object named after the client.
class AttributionRuntime : public engine::Component {
  protected:
    void Awake() override;
};

}  // namespace game
