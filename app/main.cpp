/*
 * Drops the program name and returns the run's exit code.
 */
#include <string>
#include <vector>

#include "app/run.h"

int main(int argc, char** argv) {
    return app::run_command_line(std::vector<std::string>(argv + 1, argv + argc));
}
