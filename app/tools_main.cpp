// dicetower-tools: the designer's tools.
#include <cstdio>

int main() {
    std::printf("usage: dicetower-tools --help\n");
    return 0;
}
