// DiceTrayViewport: keeps the dice camera drawing in the top band of the display's safe area:
// the band is `heightPerWidth` × the safe width high (so the tray looks the same at every
// phone aspect), at most `maxHeightFraction` of the safe height (a landscape window). The
// tower framing (game/tower_view/tower_framing.h) keeps the tower below the same band. A
// component on the dice camera's object; it follows display and safe-area changes.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/safe_area.h"

namespace game {

class DiceTrayViewport : public engine::Component {
  public:
    float heightPerWidth = 0.42f;
    float maxHeightFraction = 0.3f;

    // The band in display pixels, from the bottom left.
    static engine::SafeAreaRect Band(float heightPerWidth, float maxHeightFraction);
    // Puts the camera's viewport on the band now.
    void Apply();

  protected:
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
