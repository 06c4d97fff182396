/*
 * Counts allocations by two routes that share atomic totals. SDL's go through wrappers installed
 * for the lifetime of an AllocationCount; C++'s go through a replaced operator new, which is in
 * place for the whole program but counts only while g_counting is set. The constructor zeroes both
 * totals, and the destructor puts SDL's functions back.
 */
#include "tests/support/allocation_count.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_sdl{0}, g_cpp{0};

// SDL's functions as they were before the count. Saving them while the wrappers are installed
// would make each wrapper call itself.
SDL_malloc_func g_malloc;
SDL_calloc_func g_calloc;
SDL_realloc_func g_realloc;
SDL_free_func g_free;

void* count_malloc(size_t n) {
    g_sdl.fetch_add(1, std::memory_order_relaxed);
    return g_malloc(n);
}
void* count_calloc(size_t a, size_t b) {
    g_sdl.fetch_add(1, std::memory_order_relaxed);
    return g_calloc(a, b);
}
void* count_realloc(void* p, size_t n) {
    // Counts as one allocation even when the block only grows in place.
    g_sdl.fetch_add(1, std::memory_order_relaxed);
    return g_realloc(p, n);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCountsCpp = false;
#else
constexpr bool kCountsCpp = true;
#endif

}  // namespace

namespace rt_test {

AllocationCount::AllocationCount() {
    g_sdl = 0;
    g_cpp = 0;
    // The counting functions hand every call on to SDL's own, so memory SDL took before the
    // count began is freed the same way as memory it takes during it.
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    SDL_SetMemoryFunctions(count_malloc, count_calloc, count_realloc, g_free);
    g_counting = true;
}

AllocationCount::~AllocationCount() {
    g_counting = false;
    SDL_SetMemoryFunctions(g_malloc, g_calloc, g_realloc, g_free);
}

long AllocationCount::sdl() const {
    return g_sdl.load();
}
long AllocationCount::cpp() const {
    return g_cpp.load();
}
bool AllocationCount::counts_cpp() {
    return kCountsCpp;
}

}  // namespace rt_test

#if !defined(__SANITIZE_ADDRESS__)
namespace {
void* counted_new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_cpp.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a lack of memory, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return counted_new(size);
}
void* operator new[](std::size_t size) {
    return counted_new(size);
}
// Memory from counted_new comes from malloc, so each form of delete has to hand it to free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
