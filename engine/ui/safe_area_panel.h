// SafeAreaPanel: fits its RectTransform's anchors to the display's safe area, once, on its
// first frame (later changes of the safe area are not followed; call ApplySafeArea again for
// that). Meant for a panel directly under a canvas, whose rectangle is the whole display.
// Owned by its GameObject like any component.
#pragma once

#include "engine/scene/component.h"

namespace engine {

class SafeAreaPanel : public Component {
  public:
    // anchorMin = safe area's bottom-left / display size, anchorMax = its top-right / size.
    void ApplySafeArea();

  protected:
    void Start() override { ApplySafeArea(); }
};

}  // namespace engine
