/*
 * Refuses to run: prints a notice to standard error and returns 1.
 */
#include "app/shared/display_loop.h"

#include <cstdio>

namespace app {

int RunWithDisplay(const LaunchOptions&, engine::Runtime&) {
    std::fprintf(stderr, "dicetower: this build has no display support yet; use --headless\n");
    return 1;
}

}  // namespace app
