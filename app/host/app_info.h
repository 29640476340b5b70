// Build facts the executables print.
#pragma once

namespace app {

const char* Version();
// <prefix> of an installed game (<prefix>/bin/dicetower beside <prefix>/share/dicetower), or
// empty when run from a build tree.
const char* InstalledPrefix();
// Folder of the designer data (configuration, levels, fonts): <prefix>/share/dicetower of an
// installed game (found from the executable's own place), else the source folder built from.
const char* BuiltInAssetsDir();
// Folder for the drawn atlases kept between runs (engine/render/atlas_cache.h): the build
// folder's atlas-cache/ in a build tree, empty (none) for an installed game or on the web.
const char* AtlasCacheDir();

}  // namespace app
