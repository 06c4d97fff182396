// Loaded into the game with LD_PRELOAD by bench/startup/idle.sh: notes the wall-clock time of
// every SDL_RenderPresent and, when the program ends, writes them (nanoseconds since 1970, one a
// line) to the file named by PRESENT_TIMES_FILE, so the script counts the frames presented in
// the span it measured the process's CPU time over.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

namespace {
// Ten minutes at 1,000 presents a second; presents past that are not noted.
constexpr long kMaxPresents = 600000;
long long times[kMaxPresents];
long presents;

long long now_ns() {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

__attribute__((destructor)) void write_times() {
    const char* path = std::getenv("PRESENT_TIMES_FILE");
    std::FILE* out = path ? std::fopen(path, "w") : nullptr;
    if (!out) return;
    for (long i = 0; i < presents; ++i) std::fprintf(out, "%lld\n", times[i]);
    std::fclose(out);
}
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real;
    if (!real) real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    if (presents < kMaxPresents) times[presents++] = now_ns();
}
