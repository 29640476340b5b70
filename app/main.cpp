// dicetower: the game.
#include <cstdio>
#include <cstring>

#include "app/shared/app_info.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("dicetower %s\n", app::Version());
            return 0;
        }
    std::printf("dicetower %s\n", app::Version());
    return 0;
}
