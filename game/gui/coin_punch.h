// The coin icon's punch when a coin count changes, shared by the HUD and the win screen:
// every tween on the icon is rewound first, so punches never add up.
#pragma once

#include "engine/scene/object.h"

namespace engine {
class RectTransform;
}

namespace game {

void PunchCoinIcon(const engine::Ref<engine::RectTransform>& icon);

}  // namespace game
