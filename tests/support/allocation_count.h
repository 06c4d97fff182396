#pragma once
// Counts the heap allocations made while one is alive: SDL's own (through SDL's memory
// functions, which the software renderer's scratch surfaces go through) and C++'s
// (`operator new`, which every container's growth goes through). Only one at a time.
//
// In a sanitizer build `operator new` is the sanitizer's, so that it keeps telling a `new`
// freed with `free`; there only SDL's allocations are counted.
namespace rt_test {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    long sdl() const;
    long cpp() const;
    long count() const { return sdl() + cpp(); }
    // Whether C++'s allocations are counted in this build.
    static bool counts_cpp();
};

}  // namespace rt_test
