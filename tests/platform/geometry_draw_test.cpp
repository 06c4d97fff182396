// Triangles with the software renderer go our own way into the window and SDL's way into a
// render target, and land on the same pixels either way, over what was drawn before them.
#include "runtime/platform/sdl/geometry_draw.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/platform/sdl/sdl_handles.h"

namespace rt::sdl {
namespace {

struct SoftwareWindow {
    SoftwareWindow() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("t", 0, 0, 64, 32, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    ~SoftwareWindow() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// A picture whose left half is opaque red and right half opaque blue.
TexturePtr halves(SDL_Renderer* r) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                x < 2 ? SDL_MapRGBA(s->format, 255, 0, 0, 255) : SDL_MapRGBA(s->format, 0, 0, 255, 255);
    return TexturePtr(readable_texture(r, s.get()));
}

std::vector<Uint32> read(SDL_Renderer* r) {
    std::vector<Uint32> px(64 * 32);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 64 * 4);
    return px;
}

// Clears to green, fills the left column band with white, then draws the picture as one quad
// over x 8..40, y 8..24 at half alpha.
std::vector<Uint32> draw_scene(SDL_Renderer* r, GeometryDraw& geometry, SDL_Texture* picture) {
    SDL_SetRenderDrawColor(r, 0, 255, 0, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    const SDL_Rect band{0, 0, 16, 32};
    SDL_RenderFillRect(r, &band);
    const SDL_Color c{255, 255, 255, 128};
    const SDL_Vertex v[4] = {{{8, 8}, c, {0, 0}}, {{40, 8}, c, {1, 0}}, {{40, 24}, c, {1, 1}},
                             {{8, 24}, c, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    geometry.draw(picture, v, 4, idx, 6);
    return read(r);
}

TEST(GeometryDraw, OwnTrianglesInTheWindowMatchSdlsInARenderTarget) {
    SoftwareWindow w;
    if (!w.renderer) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    TexturePtr picture = halves(w.renderer);
    ASSERT_TRUE(picture);
    GeometryDraw geometry(w.renderer);

    const std::vector<Uint32> own = draw_scene(w.renderer, geometry, picture.get());
    EXPECT_EQ(geometry.own_draws(), 1);

    TexturePtr target(SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, 64, 32));
    ASSERT_TRUE(target);
    SDL_SetRenderTarget(w.renderer, target.get());
    const std::vector<Uint32> sdl = draw_scene(w.renderer, geometry, picture.get());
    SDL_SetRenderTarget(w.renderer, nullptr);
    EXPECT_EQ(geometry.sdl_draws(), 1);

    // Spots well inside each part: the quad over white, over green, its red and blue halves,
    // and the untouched background. Both ways blend the picture at half over what was there.
    auto channel = [](Uint32 p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
    const int spots[][2] = {{12, 16}, {20, 16}, {36, 16}, {50, 16}, {20, 4}};
    for (const auto& s : spots) {
        const Uint32 a = own[s[1] * 64 + s[0]], b = sdl[s[1] * 64 + s[0]];
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(channel(a, shift), channel(b, shift), 2)
                << "at " << s[0] << "," << s[1] << std::hex << ": ours " << a << ", SDL's " << b;
    }
    // Red over white at half, and blue over green at half, as alpha blending gives them.
    EXPECT_NEAR(channel(own[16 * 64 + 12], 16), 255, 2);
    EXPECT_NEAR(channel(own[16 * 64 + 12], 8), 127, 2);
    EXPECT_NEAR(channel(own[16 * 64 + 36], 0), 128, 2);
    EXPECT_NEAR(channel(own[16 * 64 + 36], 8), 127, 2);
}

TEST(GeometryDraw, AReadableCopyHasThePicturesPixelsAndLeavesThePictureAsItWas) {
    SoftwareWindow w;
    if (!w.renderer) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32));
    const Uint32 colours[6] = {SDL_MapRGBA(s->format, 255, 0, 0, 255), SDL_MapRGBA(s->format, 0, 255, 0, 128),
                               SDL_MapRGBA(s->format, 0, 0, 255, 0), SDL_MapRGBA(s->format, 10, 20, 30, 40),
                               SDL_MapRGBA(s->format, 255, 255, 255, 255), SDL_MapRGBA(s->format, 1, 2, 3, 4)};
    for (int i = 0; i < 6; ++i) static_cast<Uint32*>(s->pixels)[(i / 3) * s->pitch / 4 + i % 3] = colours[i];
    TexturePtr plain(SDL_CreateTextureFromSurface(w.renderer, s.get()));
    ASSERT_TRUE(plain);
    // A tint and blending a draw left on it must not reach the copy, and must stay on it.
    SDL_SetTextureColorMod(plain.get(), 10, 20, 30);
    SDL_SetTextureAlphaMod(plain.get(), 40);
    SDL_SetTextureBlendMode(plain.get(), SDL_BLENDMODE_ADD);
    const SDL_Rect clip{1, 1, 5, 5};
    SDL_RenderSetClipRect(w.renderer, &clip);

    TexturePtr copy = readable_copy(w.renderer, plain.get());
    ASSERT_TRUE(copy);
    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(copy.get(), nullptr, &pixels, &pitch), 0);
    for (int i = 0; i < 6; ++i) {
        Uint8 r, g, b, a, er, eg, eb, ea;
        const Uint32 got = static_cast<Uint32*>(pixels)[(i / 3) * pitch / 4 + i % 3];
        SDL_GetRGBA(colours[i], s->format, &er, &eg, &eb, &ea);
        a = got >> 24, r = (got >> 16) & 0xFF, g = (got >> 8) & 0xFF, b = got & 0xFF;
        EXPECT_EQ(a, ea) << i;
        if (ea == 0) continue;  // a see-through pixel's colour is no part of the picture
        EXPECT_TRUE(r == er && g == eg && b == eb) << i << std::hex << ": " << got;
    }
    SDL_UnlockTexture(copy.get());

    Uint8 r, g, b, a;
    SDL_BlendMode mode;
    SDL_GetTextureColorMod(plain.get(), &r, &g, &b);
    SDL_GetTextureAlphaMod(plain.get(), &a);
    SDL_GetTextureBlendMode(plain.get(), &mode);
    EXPECT_TRUE(r == 10 && g == 20 && b == 30 && a == 40 && mode == SDL_BLENDMODE_ADD);
    SDL_Rect now{};
    SDL_RenderGetClipRect(w.renderer, &now);
    EXPECT_TRUE(now.x == 1 && now.y == 1 && now.w == 5 && now.h == 5);
    EXPECT_EQ(SDL_GetRenderTarget(w.renderer), nullptr);
}

}  // namespace
}  // namespace rt::sdl
