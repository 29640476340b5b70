// Build facts the executables print.
#pragma once

namespace app {

const char* Version();
// Folder of the designer data (configuration, levels, fonts): <prefix>/share/dicetower of an
// installed game (found from the executable's own place), else the source folder built from.
const char* BuiltInAssetsDir();

}  // namespace app
