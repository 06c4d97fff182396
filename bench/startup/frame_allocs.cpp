// Loaded into the game with LD_PRELOAD: counts every heap allocation of the whole process (all
// threads, SDL's and the C library's included: malloc, calloc, realloc, aligned allocations and,
// through them, operator new) between one SDL_RenderPresent and the next. When the program ends
// it writes to FRAME_ALLOCS_FILE one line a presented frame: the allocations made since the
// present before it.
//
// With FRAME_ALLOCS_TRACE_AFTER=N it also prints to standard error the call stack of every
// allocation after the Nth present (at most FRAME_ALLOCS_TRACE_LIMIT of them, 100 unless set),
// to find who allocates; build with symbols (the release build keeps none: RelWithDebInfo, or
// read the addresses with addr2line).
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

struct SDL_Renderer;

namespace {
constexpr long kMaxFrames = 600000;
std::atomic<long> allocations;
long per_frame[kMaxFrames];
long frames;

using Malloc = void* (*)(std::size_t);
using Calloc = void* (*)(std::size_t, std::size_t);
using Realloc = void* (*)(void*, std::size_t);
using Memalign = int (*)(void**, std::size_t, std::size_t);
using AlignedAlloc = void* (*)(std::size_t, std::size_t);

// dlsym itself may ask for memory before calloc is found: a little static room serves it.
alignas(16) char early[4096];
std::size_t early_used;
bool in_dlsym;

void* early_alloc(std::size_t n) {
    n = (n + 15) & ~std::size_t{15};
    if (early_used + n > sizeof early) return nullptr;
    void* p = early + early_used;
    early_used += n;
    return p;
}

template <class F>
F real(const char* name) {
    in_dlsym = true;
    F f = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
    in_dlsym = false;
    return f;
}

long trace_after = -1;  // no tracing
long trace_left = 0;
thread_local bool tracing;

void ignore(ssize_t) {}  // a failed write to standard error has nowhere to be told

__attribute__((constructor)) void read_trace_settings() {
    if (const char* after = std::getenv("FRAME_ALLOCS_TRACE_AFTER")) trace_after = std::atol(after);
    const char* limit = std::getenv("FRAME_ALLOCS_TRACE_LIMIT");
    trace_left = limit ? std::atol(limit) : 100;
}

// The stack of an allocation, once the frames traced have begun. backtrace() may allocate the
// first time it runs, which must not be traced in turn.
void trace() {
    if (trace_after < 0 || frames <= trace_after || trace_left <= 0 || tracing) return;
    tracing = true;
    --trace_left;
    void* stack[24];
    const int n = backtrace(stack, 24);
    char head[64];
    const int len = std::snprintf(head, sizeof head, "-- allocation in frame %ld\n", frames);
    if (len > 0) ignore(write(2, head, static_cast<std::size_t>(len)));
    backtrace_symbols_fd(stack + 1, n - 1, 2);
    tracing = false;
}

__attribute__((destructor)) void write_counts() {
    const char* path = std::getenv("FRAME_ALLOCS_FILE");
    std::FILE* out = path ? std::fopen(path, "w") : nullptr;
    if (!out) return;
    for (long i = 0; i < frames; ++i) std::fprintf(out, "%ld\n", per_frame[i]);
    std::fclose(out);
}
}  // namespace

extern "C" {

void* malloc(std::size_t n) {
    static Malloc f;
    if (!f) {
        if (in_dlsym) return early_alloc(n);
        f = real<Malloc>("malloc");
    }
    allocations.fetch_add(1, std::memory_order_relaxed);
    trace();
    return f(n);
}

void* calloc(std::size_t a, std::size_t b) {
    static Calloc f;
    if (!f) {
        if (in_dlsym) return early_alloc(a * b);  // static room is zeroed
        f = real<Calloc>("calloc");
    }
    allocations.fetch_add(1, std::memory_order_relaxed);
    trace();
    return f(a, b);
}

void* realloc(void* p, std::size_t n) {
    static Realloc f;
    if (!f) f = real<Realloc>("realloc");
    allocations.fetch_add(1, std::memory_order_relaxed);
    trace();
    return f(p, n);
}

int posix_memalign(void** p, std::size_t align, std::size_t n) {
    static Memalign f = real<Memalign>("posix_memalign");
    allocations.fetch_add(1, std::memory_order_relaxed);
    trace();
    return f(p, align, n);
}

void* aligned_alloc(std::size_t align, std::size_t n) {
    static AlignedAlloc f = real<AlignedAlloc>("aligned_alloc");
    allocations.fetch_add(1, std::memory_order_relaxed);
    trace();
    return f(align, n);
}

void free(void* p) {
    using Free = void (*)(void*);
    static Free f;
    if (p >= static_cast<void*>(early) && p < static_cast<void*>(early + sizeof early)) return;
    if (!f) f = real<Free>("free");
    f(p);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present f = real<Present>("SDL_RenderPresent");
    if (f) f(renderer);
    if (frames < kMaxFrames) per_frame[frames++] = allocations.exchange(0);
}

}  // extern "C"
