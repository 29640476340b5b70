// Build facts the executables print.
#pragma once

namespace app {

const char* Version();
// Folder of the designer data (configuration, levels, fonts) the game was built with.
const char* BuiltInAssetsDir();

}  // namespace app
