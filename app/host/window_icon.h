// The desktop window's icon: the 64 px picture scripts/make-icons.sh draws from
// packaging/icon.svg, read from <prefix>/share/icons of an installed game or from the build
// folder. The window loop sets it once after opening the window; a game without it still plays.
#pragma once

#include <optional>
#include <string>

#include "engine/render/image.h"

namespace app {

// Where the icon is looked for.
std::string WindowIconFile();
// The icon as RGBA8, or nothing (and one log line naming the file) when it cannot be read.
std::optional<engine::Image> ReadWindowIcon(const std::string& file);

}  // namespace app
