/*
 * Hands out the version and data folder that the build's macros supply.
 */
#include "app/shared/app_info.h"

namespace app {

const char* Version() {
    return DICETOWER_VERSION;
}
const char* BuiltInAssetsDir() {
    return DICETOWER_ASSETS_DIR;
}

}  // namespace app
