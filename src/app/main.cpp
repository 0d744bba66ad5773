#include <cstdio>

int main() {
    std::printf("EmulatorCorvane612_V34.24.20\n");
    return 0;
}
