#include "runtime/platform/sdl/screenshot.h"

#include <SDL_image.h>

#include "runtime/content/file_write.h"
#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {

std::optional<Image> read_pixels(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return std::nullopt;
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * h);
    // RGBA32 is bytes r, g, b, a in memory on every machine, which is the layout of Rgba.
    static_assert(sizeof(Rgba) == 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             w * 4) != 0)
        return std::nullopt;
    return image;
}

namespace {
// An SDL stream that gathers what is written in a string, so the PNG reaches the disk through
// a write that checks every byte.
SDL_RWops* string_writer(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* r) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(r->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* r, Sint64, int whence) -> Sint64 {
        // Only "where am I" is asked of a stream written straight through.
        auto* s = static_cast<std::string*>(r->hidden.unknown.data1);
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? static_cast<Sint64>(s->size()) : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* r, const void* p, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(r->hidden.unknown.data1)
            ->append(static_cast<const char*>(p), size * n);
        return n;
    };
    rw->close = [](SDL_RWops* r) -> int {
        SDL_FreeRW(r);
        return 0;
    };
    return rw;
}
}  // namespace

bool save_png(const Image& image, const std::string& path, std::string& error) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(image.pixels.data()),
                                                          image.width, image.height, 32,
                                                          image.width * 4, SDL_PIXELFORMAT_RGBA32));
    std::string png;
    SDL_RWops* rw = surface ? string_writer(png) : nullptr;
    if (!rw || IMG_SavePNG_RW(surface.get(), rw, 1) != 0) {
        error = path + ": cannot write the screenshot (" + SDL_GetError() + ")";
        return false;
    }
    if (write_file_whole(path, png, error)) return true;
    error += " (the screenshot)";
    return false;
}

}  // namespace rt::sdl
