#include "runtime/platform/sdl/screenshot.h"

#include <filesystem>

#include <SDL_image.h>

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

bool save_png(const Image& image, const std::string& path, std::string& error) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(image.pixels.data()),
                                                          image.width, image.height, 32,
                                                          image.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = path + ": cannot write the screenshot (" + SDL_GetError() + ")";
        return false;
    }
    return true;
}

}  // namespace rt::sdl
