// A texture made ahead of its picture must be exactly what the picture will fill: the size the
// rasteriser gives (which keeps the picture's shape, so one side may come out smaller than
// asked) and its pixel format; anything else is refused and the picture gets its own texture.
#include <gtest/gtest.h>

#include <string>

#include "runtime/platform/sdl/svg_strips.h"
#include "runtime/platform/sdl/texture_ahead.h"
#include "tests/platform/render_fixture.h"

namespace rt::test {
namespace {

const std::string kWide =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="2401" height="1440" viewBox="-311 -220 2401 1440">)"
    R"(<rect x="-311" y="-220" width="2401" height="1440" fill="#e6defc"/><circle cx="500" cy="400" r="300" fill="#ffffff"/></svg>)";

TEST(TextureAhead, FitsWhatTheRasteriserMakes) {
    HeadlessWindow window(64, 64);
    SDL_Renderer* renderer = SDL_GetRenderer(window.platform->window());
    struct Ask {
        int width, height;
    };
    // The consent backdrop's size, sides that do not keep its shape, and odd sizes.
    for (const Ask ask : {Ask{1728, 1036}, Ask{1728, 1200}, Ask{900, 1036}, Ask{1001, 601}}) {
        SCOPED_TRACE(std::to_string(ask.width) + "x" + std::to_string(ask.height));
        sdl::TexturePtr ahead = sdl::texture_ahead_of_svg(renderer, kWide, ask.width, ask.height);
        ASSERT_TRUE(ahead);
        sdl::SurfacePtr pixels = sdl::rasterise_svg_in_strips(kWide, ask.width, ask.height, 4);
        ASSERT_TRUE(pixels);
        SDL_Texture* filled = sdl::fill_texture_ahead(ahead, pixels.get());
        EXPECT_NE(filled, nullptr) << "rasterised " << pixels->w << "x" << pixels->h;
        EXPECT_FALSE(ahead) << "given up to the caller";
        if (filled) SDL_DestroyTexture(filled);
    }
}

TEST(TextureAhead, RefusesAnotherSizeOrFormatAndSmallPictures) {
    HeadlessWindow window(64, 64);
    SDL_Renderer* renderer = SDL_GetRenderer(window.platform->window());
    EXPECT_FALSE(sdl::texture_ahead_of_svg(renderer, kWide, 100, 60)) << "small: made when ready";
    EXPECT_FALSE(sdl::texture_ahead_of_svg(renderer, "not an svg", 1728, 1036));
    sdl::TexturePtr ahead = sdl::texture_ahead_of_svg(renderer, kWide, 1728, 1036);
    ASSERT_TRUE(ahead);
    int w = 0, h = 0;
    SDL_QueryTexture(ahead.get(), nullptr, nullptr, &w, &h);
    struct Case {
        const char* what;
        int width, height;
        Uint32 format;
    };
    for (const Case& c : {Case{"a pixel narrower", w - 1, h, SDL_PIXELFORMAT_RGBA32},
                          Case{"a pixel taller", w, h + 1, SDL_PIXELFORMAT_RGBA32},
                          Case{"another format", w, h, SDL_PIXELFORMAT_ARGB8888}}) {
        SCOPED_TRACE(c.what);
        sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, c.format));
        ASSERT_TRUE(s);
        EXPECT_EQ(sdl::fill_texture_ahead(ahead, s.get()), nullptr);
        EXPECT_TRUE(ahead) << "kept for the right picture";
    }
    EXPECT_EQ(sdl::fill_texture_ahead(ahead, nullptr), nullptr);
}

}  // namespace
}  // namespace rt::test
