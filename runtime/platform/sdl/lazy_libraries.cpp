// The image and font libraries, opened the first time one of their functions is called rather
// than when the game starts. Together they pull in about twenty more shared libraries (PNG, JPEG,
// TIFF, WebP, FreeType, HarfBuzz and theirs), and loading and relocating them all came before
// the first frame of every start, while a start whose pictures and texts are all in the disk
// cache never calls either library. The game is built against their headers only; these
// definitions stand in for the functions it uses, and each finds the real one the first time.
// When a library cannot be opened, its functions fail as they do on bad input, with SDL's error
// naming the library, so a picture draws the placeholder and a text is not drawn.
//
// The browser build links both libraries into the program instead.
#ifndef __EMSCRIPTEN__

#include <dlfcn.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <mutex>
#include <string>

namespace {

// One shared library, opened once, by any thread that needs it first.
class Library {
public:
    explicit Library(const char* file) : file_(file) {}

    void* symbol(const char* name) {
        std::call_once(opened_, [this] {
            handle_ = dlopen(file_, RTLD_NOW | RTLD_LOCAL);
            if (!handle_) problem_ = std::string("cannot load ") + file_ + ": " + dlerror();
        });
        void* f = handle_ ? dlsym(handle_, name) : nullptr;
        if (!f)
            SDL_SetError("%s", handle_ ? (std::string(file_) + " has no " + name).c_str()
                                       : problem_.c_str());
        return f;
    }

private:
    const char* file_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    std::string problem_;
};

// The libraries' sonames: the names their ABI is kept under.
Library image_library("libSDL2_image-2.0.so.0");
Library font_library("libSDL2_ttf-2.0.so.0");

void close_if(SDL_RWops* rw, int close) {
    if (rw && close) SDL_RWclose(rw);
}

}  // namespace

// The real function of that name, looked up once; `failed` is what a call does without it.
#define TIDY_LAZY(library, result, name, params, args, failed)                 \
    extern "C" result name params {                                           \
        using Real = result(SDLCALL*) params;                                 \
        static const Real real = reinterpret_cast<Real>(library.symbol(#name)); \
        if (!real) failed;                                                    \
        return real args;                                                     \
    }

TIDY_LAZY(image_library, int, IMG_Init, (int flags), (flags), return 0)
TIDY_LAZY(image_library, SDL_Surface*, IMG_Load, (const char* file), (file), return nullptr)
TIDY_LAZY(image_library, SDL_Surface*, IMG_Load_RW, (SDL_RWops * src, int freesrc),
          (src, freesrc), {
              close_if(src, freesrc);
              return nullptr;
          })
TIDY_LAZY(image_library, SDL_Surface*, IMG_LoadSizedSVG_RW, (SDL_RWops * src, int width, int height),
          (src, width, height), return nullptr)
TIDY_LAZY(image_library, int, IMG_SavePNG_RW, (SDL_Surface * surface, SDL_RWops* dst, int freedst),
          (surface, dst, freedst), {
              close_if(dst, freedst);
              return -1;
          })

TIDY_LAZY(font_library, int, TTF_Init, (void), (), return -1)
TIDY_LAZY(font_library, void, TTF_Quit, (void), (), return)
TIDY_LAZY(font_library, TTF_Font*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize),
          return nullptr)
TIDY_LAZY(font_library, TTF_Font*, TTF_OpenFontRW, (SDL_RWops * src, int freesrc, int ptsize),
          (src, freesrc, ptsize), {
              close_if(src, freesrc);
              return nullptr;
          })
TIDY_LAZY(font_library, void, TTF_CloseFont, (TTF_Font * font), (font), return)
TIDY_LAZY(font_library, int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h),
          (font, text, w, h), return -1)
TIDY_LAZY(font_library, int, TTF_FontLineSkip, (const TTF_Font* font), (font), return 0)
TIDY_LAZY(font_library, void, TTF_SetFontWrappedAlign, (TTF_Font * font, int align), (font, align),
          return)
TIDY_LAZY(font_library, SDL_Surface*, TTF_RenderUTF8_Blended_Wrapped,
          (TTF_Font * font, const char* text, SDL_Color fg, Uint32 wrap_length),
          (font, text, fg, wrap_length), return nullptr)
TIDY_LAZY(font_library, int, TTF_GlyphIsProvided32, (TTF_Font * font, Uint32 ch), (font, ch),
          return 0)

#endif  // __EMSCRIPTEN__
