/*
 * Counts the cores in the calling thread's affinity mask on Linux, and elsewhere, or if that call
 * fails, takes the count the standard library reports.
 */
#include "runtime/platform/sdl/usable_cores.h"

#include <thread>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace rt::sdl {

unsigned usable_cores() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0) return static_cast<unsigned>(count);
    }
#endif
    const unsigned all = std::thread::hardware_concurrency();
    // hardware_concurrency() returns 0 when it cannot tell.
    return all > 0 ? all : 1;
}

}  // namespace rt::sdl
