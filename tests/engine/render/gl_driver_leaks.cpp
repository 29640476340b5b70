// The GL driver (Mesa) keeps a few allocations for the life of the process. SDL unloads the
// driver when a test closes its display, which turns that memory into leak reports without a
// module to blame. Pinning the driver's libraries keeps the memory reachable, as it is in any
// process that keeps its GL driver, so sanitizer builds report only our own leaks. They are
// pinned once a display has loaded them: a test process that draws nothing never loads Mesa.
#include <dlfcn.h>

#include "engine/backends/sdl/sdl_display.h"

namespace {

void PinLoadedGlDriver() {
    const char* libraries[] = {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                               "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
    for (const char* library : libraries) dlopen(library, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

const bool kPinOnFirstContext = [] {
    engine::SdlDisplay::SetContextMadeHook(&PinLoadedGlDriver);
    return true;
}();

}  // namespace
