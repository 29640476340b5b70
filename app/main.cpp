// dicetower: the game. Everything happens in app::RunMain.
#include "app/host/game_main.h"

int main(int argc, char** argv) {
    return app::RunMain(argc, argv);
}
