// PanelType: whether a screen is a full screen or a popup. Part of the screens' vocabulary;
// no operation consults it.
#pragma once

#include <cstdint>

namespace game {

enum class PanelType : int32_t {
    Screen = 0,
    Popup = 1,
};

}  // namespace game
