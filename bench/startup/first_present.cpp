// Loaded into a program with LD_PRELOAD by bench/startup/startup.sh: writes the wall-clock time
// (nanoseconds since 1970) at which the program's first frame was presented to the file named
// by FIRST_PRESENT_FILE, so the game and the bare SDL start are timed to the same event.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static Present real;
    static bool told;
    if (!real) real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    if (told) return;
    told = true;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* path = getenv("FIRST_PRESENT_FILE");
    std::FILE* out = path ? std::fopen(path, "w") : nullptr;
    if (!out) return;
    std::fprintf(out, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fclose(out);
}
