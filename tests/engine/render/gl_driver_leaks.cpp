// The GL driver (Mesa) keeps a few allocations for the life of the process. SDL unloads the
// driver when a test closes its display, which turns that memory into leak reports without a
// module to blame. Pinning the driver's libraries keeps the memory reachable, as it is in any
// process that keeps its GL driver, so sanitizer builds report only our own leaks.
#include <dlfcn.h>

namespace {

struct PinGlDriver {
    PinGlDriver() {
        const char* libraries[] = {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                                   "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
        for (const char* library : libraries) dlopen(library, RTLD_LAZY | RTLD_NODELETE);
    }
} pin_gl_driver;

}  // namespace
