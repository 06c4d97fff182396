/*
 * Calls an optional hook with 1 when a scope opens and with 0 when it closes.
 */
#include "runtime/automation/player_allocations.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace rt::automation {

namespace {
using Mark = void (*)(int);

Mark counter_mark() {
#if defined(__linux__)
    // Searches the objects already loaded, so nothing links against the counter; a null result is
    // kept too.
    static const Mark mark = reinterpret_cast<Mark>(dlsym(RTLD_DEFAULT, "frame_allocs_player"));
    return mark;
#else
    return nullptr;
#endif
}
}  // namespace

PlayerAllocations::PlayerAllocations() {
    if (const Mark mark = counter_mark()) mark(1);
}

PlayerAllocations::~PlayerAllocations() {
    if (const Mark mark = counter_mark()) mark(0);
}

}  // namespace rt::automation
