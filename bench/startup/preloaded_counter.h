#pragma once
// The whole-process allocation counter (build/tidy_frame_allocs.so) as the frame-allocation
// test programs find it: preloaded, it answers to `frame_allocs_totals`.
#include <dlfcn.h>

#include <cstdio>

namespace bench {

// Writes the allocations counted so far: all of them, and those made inside turned copies.
using AllocationTotals = void (*)(long* all, long* in_turned_copies);

// The preloaded counter, or null after telling `program` was started without it.
inline AllocationTotals preloaded_allocation_totals(const char* program) {
    auto totals = reinterpret_cast<AllocationTotals>(dlsym(RTLD_DEFAULT, "frame_allocs_totals"));
    if (!totals) std::fprintf(stderr, "%s: run with tidy_frame_allocs.so in LD_PRELOAD\n", program);
    return totals;
}

}  // namespace bench
