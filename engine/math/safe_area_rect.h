// SafeAreaRect: a part of the display in pixels from its bottom-left corner, the plain value
// the platform backends hand up and the UI's safe area keeps.
#pragma once

namespace engine {

struct SafeAreaRect {
    float x = 0, y = 0, width = 0, height = 0;
};

}  // namespace engine
