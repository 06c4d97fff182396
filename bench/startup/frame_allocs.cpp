// Loaded into the game with LD_PRELOAD: counts every heap allocation of the whole process (all
// threads, SDL's and the C library's included: malloc, calloc, realloc, aligned allocations and,
// through them, operator new) between one SDL_RenderPresent and the next. When the program ends
// it writes to FRAME_ALLOCS_FILE one line a presented frame: the allocations made since the
// present before it, and the game's frame number it was drawn at (the game asks SDL for the
// window's size once a frame, and nothing else does, so those calls count its frames; a frame
// left undrawn is not presented), which the event log's frame numbers match, and of the
// allocations those made inside SDL's turned copies (SDL_RenderCopyEx, SDL_RenderCopyExF),
// which are counted apart because they are drawn by other means in time, and of the allocations
// those the built-in player made in its own thinking (it marks that work by calling
// frame_allocs_player, runtime/automation/player_allocations.*), which are a test tool's and not
// the game's.
//
// frame_allocs_totals() gives a program that links nothing of this (it finds it with dlsym) the
// counts since the start: a test asserts on them.
//
// To find who allocates: FRAME_ALLOCS_TRACE=N writes the call stack of every allocation made
// after the Nth present to FRAME_ALLOCS_TRACE_FILE (default frame_allocs_trace.txt), each
// stack after a line "@ frame F size S" (with " player" after it for the built-in player's own);
// FRAME_ALLOCS_TRACE_FRAMES=K stops after K frames.
// bench/startup/frame_allocs_sites.py counts the stacks by the place they come from.
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

struct SDL_Renderer;

namespace {
constexpr long kMaxFrames = 600000;
std::atomic<long> allocations;
std::atomic<long> turned_allocations;
std::atomic<long> player_allocations;
std::atomic<long> all_allocations, all_turned_allocations;  // never reset
long per_frame[kMaxFrames];
long turned_of[kMaxFrames];
long player_of[kMaxFrames];
long game_frame_of[kMaxFrames];
std::atomic<long> frames;
std::atomic<long> game_frames;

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

// Tracing: off (-1) until the constructor reads the environment, after the C library is ready.
long trace_from = -1;
long trace_until = -1;
int trace_fd = -1;
// backtrace() may allocate itself (the first time it loads the unwinder): not traced again.
thread_local bool in_trace;
thread_local bool in_turned_copy;
thread_local bool in_player;
std::atomic_flag trace_lock = ATOMIC_FLAG_INIT;

__attribute__((constructor)) void read_trace_settings() {
    const char* from = std::getenv("FRAME_ALLOCS_TRACE");
    if (!from || !*from) return;
    const char* path = std::getenv("FRAME_ALLOCS_TRACE_FILE");
    trace_fd = open(path && *path ? path : "frame_allocs_trace.txt",
                    O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (trace_fd < 0) return;
    const char* count = std::getenv("FRAME_ALLOCS_TRACE_FRAMES");
    const long n = count && *count ? std::atol(count) : -1;
    const long start = std::atol(from);
    trace_until = n >= 0 ? start + n : kMaxFrames;
    trace_from = start;
}

void trace(std::size_t size) {
    const long frame = frames.load(std::memory_order_relaxed);
    if (trace_from < 0 || frame < trace_from || frame >= trace_until || in_trace) return;
    in_trace = true;
    // One stack at a time: lines of two threads' stacks must not interleave.
    while (trace_lock.test_and_set(std::memory_order_acquire)) {
    }
    void* stack[48];
    const int depth = backtrace(stack, 48);
    char head[64];
    const int n = std::snprintf(head, sizeof head, "@ frame %ld size %zu%s\n", frame, size,
                                in_player ? " player" : "");
    // One write for the head keeps stacks of two threads from interleaving mid-line.
    if (n > 0 && write(trace_fd, head, static_cast<std::size_t>(n)) < 0) trace_from = -1;
    backtrace_symbols_fd(stack + 1, depth - 1, trace_fd);  // not this shim's own frame
    trace_lock.clear(std::memory_order_release);
    in_trace = false;
}

void count(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    all_allocations.fetch_add(1, std::memory_order_relaxed);
    if (in_turned_copy) {
        turned_allocations.fetch_add(1, std::memory_order_relaxed);
        all_turned_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (in_player) player_allocations.fetch_add(1, std::memory_order_relaxed);
    trace(size);
}

__attribute__((destructor)) void write_counts() {
    const char* path = std::getenv("FRAME_ALLOCS_FILE");
    std::FILE* out = path ? std::fopen(path, "w") : nullptr;
    if (!out) return;
    const long n = frames.load();
    for (long i = 0; i < n; ++i)
        std::fprintf(out, "%ld %ld %ld %ld\n", per_frame[i], game_frame_of[i], turned_of[i],
                     player_of[i]);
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
    count(n);
    return f(n);
}

void* calloc(std::size_t a, std::size_t b) {
    static Calloc f;
    if (!f) {
        if (in_dlsym) return early_alloc(a * b);  // static room is zeroed
        f = real<Calloc>("calloc");
    }
    count(a * b);
    return f(a, b);
}

void* realloc(void* p, std::size_t n) {
    static Realloc f;
    if (!f) f = real<Realloc>("realloc");
    count(n);
    return f(p, n);
}

int posix_memalign(void** p, std::size_t align, std::size_t n) {
    static Memalign f = real<Memalign>("posix_memalign");
    count(n);
    return f(p, align, n);
}

void* aligned_alloc(std::size_t align, std::size_t n) {
    static AlignedAlloc f = real<AlignedAlloc>("aligned_alloc");
    count(n);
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
    const long n = frames.load(std::memory_order_relaxed);
    if (n < kMaxFrames) {
        per_frame[n] = allocations.exchange(0);
        turned_of[n] = turned_allocations.exchange(0);
        player_of[n] = player_allocations.exchange(0);
        game_frame_of[n] = game_frames.load(std::memory_order_relaxed);
        frames.store(n + 1, std::memory_order_relaxed);
    }
}

struct SDL_Window;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Point;
struct SDL_FPoint;

int SDL_RenderCopyEx(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst,
                     double angle, const SDL_Point* centre, int flip) {
    using Copy = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_Rect*, double,
                         const SDL_Point*, int);
    static Copy f = real<Copy>("SDL_RenderCopyEx");
    in_turned_copy = true;
    const int result = f ? f(r, t, src, dst, angle, centre, flip) : -1;
    in_turned_copy = false;
    return result;
}

int SDL_RenderCopyExF(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst,
                      double angle, const SDL_FPoint* centre, int flip) {
    using Copy = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                         const SDL_FPoint*, int);
    static Copy f = real<Copy>("SDL_RenderCopyExF");
    in_turned_copy = true;
    const int result = f ? f(r, t, src, dst, angle, centre, flip) : -1;
    in_turned_copy = false;
    return result;
}

// Called by the built-in player around its own work: 1 as it begins, 0 as it ends.
void frame_allocs_player(int on) {
    in_player = on != 0;
}

// The allocations since the start, all and inside turned copies.
void frame_allocs_totals(long* all, long* turned) {
    *all = all_allocations.load();
    *turned = all_turned_allocations.load();
}

void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    using Size = void (*)(SDL_Window*, int*, int*);
    static Size f = real<Size>("SDL_GetWindowSize");
    game_frames.fetch_add(1, std::memory_order_relaxed);
    if (f) f(window, w, h);
}

}  // extern "C"
