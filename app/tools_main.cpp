// dicetower-tools: the designer's tools. Everything happens in app::RunToolsMain.
#include "app/shared/tools_commands.h"

int main(int argc, char** argv) {
    return app::RunToolsMain(argc, argv);
}
