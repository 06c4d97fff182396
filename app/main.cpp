#include <iostream>

#include "runtime/engine.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    rt::Engine engine;
    for (int i = 0; i < 60; ++i) engine.step(1.0 / 60);
    std::cout << "tidyup " << TIDY_VERSION << '\n';
    return 0;
}
