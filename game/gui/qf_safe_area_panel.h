// QF_SafeAreaPanel: a panel directly under a screen's canvas that fits its anchors to the
// display's safe area once, on its first frame; later changes of the safe area or of the
// display's orientation are not followed.
#pragma once

#include <tuple>

#include "engine/scene/component.h"

namespace engine {
class RectTransform;
}

namespace game {

class QF_SafeAreaPanel : public engine::Component {
  public:
    static constexpr std::tuple<> fields{};  // nothing for a designer to set

    // Anchors from the safe area's corners over the display's size.
    void ApplySafeArea();

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Ref<engine::RectTransform> panel;
};

}  // namespace game
