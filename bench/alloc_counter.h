#pragma once
// Counts the heap allocations the benchmark binary makes: every operator new in it is replaced
// (alloc_counter.cpp), so a benchmark can report how many allocations a frame costs.
#include <cstdint>

namespace bench {

std::uint64_t allocations();

// Allocations made between its construction and count().
class AllocationCount {
public:
    AllocationCount() : start_(allocations()) {}
    std::uint64_t count() const { return allocations() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace bench
