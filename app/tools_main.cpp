// dicetower-tools: the designer's tools. Everything happens in app::RunToolsMain.
#include "app/tools/tools_commands.h"
#include "engine/backends/sdl/sdl_display.h"

int main(int argc, char** argv) {
    engine::CapSoftwareRasteriserThreads();
    return app::RunToolsMain(argc, argv);
}
