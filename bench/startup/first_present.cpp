// Loaded into a program with LD_PRELOAD by bench/startup/startup.sh: notes the wall-clock time
// (nanoseconds since 1970) of each of the program's first presented frames and, when it ends,
// writes them one a line to the file named by FIRST_PRESENT_FILE, so the game and the bare SDL
// start are timed to the same events. Nothing is written while the program runs: a file opened
// between two presents would be part of the time measured to the second.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

namespace {
// More than a start presents: the game's launch frame and its first scene frame.
constexpr int kMaxPresents = 16;
long long times[kMaxPresents];
int presents;

__attribute__((destructor)) void write_times() {
    const char* path = std::getenv("FIRST_PRESENT_FILE");
    std::FILE* out = path ? std::fopen(path, "w") : nullptr;
    if (!out) return;
    for (int i = 0; i < presents; ++i) std::fprintf(out, "%lld\n", times[i]);
    std::fclose(out);
}
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real;
    if (!real) real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    if (presents >= kMaxPresents) return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    times[presents++] = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}
