// Turned pictures on the software renderer, drawn by our own code: what reaches the target must
// be the reference turn of the tinted picture blended over what was there, clipped where the
// renderer clips, and a picture drawn again (at its angle, or swaying through angles it has
// had) must take no memory.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>

#include "runtime/platform/sdl/sdl_handles.h"
#include "runtime/platform/sdl/turned_draws.h"
#include "tests/platform/turned_reference.h"
#include "tests/support/allocation_count.h"

namespace rt::sdl {
namespace {

using namespace turned_reference;

constexpr int kWidth = 96, kHeight = 64;
constexpr std::uint32_t kBackdrop = argb(255, 40, 90, 200);

// A software renderer drawing into a surface of ours, and a picture to turn on it.
struct Target {
    SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr};
    Picture picture = make_picture(23, 14);
    TexturePtr texture;

    Target() {
        if (!renderer) return;
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width,
                                                        picture.height, 32, picture.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888));
        texture.reset(SDL_CreateTextureFromSurface(renderer.get(), s.get()));
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    }
    void clear() {
        SDL_RenderSetClipRect(renderer.get(), nullptr);
        SDL_SetRenderDrawColor(renderer.get(), 40, 90, 200, 255);
        SDL_RenderClear(renderer.get());
    }
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(
            surface->pixels)[static_cast<std::size_t>(y * surface->pitch / 4 + x)];
    }
    // Drawn as the scene renderer draws: tint and alpha set on the texture, then the draw.
    bool draw(TurnedDraws& turned, float x, float y, double degrees, bool flip,
              SDL_Color tint = {255, 255, 255, 255}) {
        SDL_SetTextureColorMod(texture.get(), tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture.get(), tint.a);
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        const SDL_FRect dst{x, y, static_cast<float>(picture.width),
                            static_cast<float>(picture.height)};
        return turned.draw(texture.get(), dst, degrees, flip);
    }
};

// The picture as the tint and alpha make it: each channel times its factor, as SDL's colour
// and alpha modulation make it.
Picture tinted(const Picture& p, SDL_Color t) {
    Picture out = p;
    for (std::uint32_t& q : out.pixels)
        q = argb(channel(q, 3) * t.a / 255, channel(q, 2) * t.r / 255, channel(q, 1) * t.g / 255,
                 channel(q, 0) * t.b / 255);
    return out;
}

std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
    const int a = channel(src, 3);
    auto mixed = [&](int c) { return (channel(src, c) * a + channel(dst, c) * (255 - a) + 127) / 255; };
    return argb(255, mixed(2), mixed(1), mixed(0));
}

int apart(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(channel(a, c) - channel(b, c)));
    return worst;
}

TEST(TurnedDraws, TheTargetShowsTheReferenceTurnTintedAndClipped) {
    struct Case {
        const char* what;
        float x, y;  // the picture's top-left corner before it turns
        double degrees;
        bool flip;
        SDL_Color tint;
        SDL_Rect clip;  // w == 0: none
    };
    const Case cases[] = {
        {"a tiny turn", 30.4f, 20.7f, 0.3, false, {255, 255, 255, 255}, {}},
        {"turned back, mirrored", 30, 20, -25, true, {255, 255, 255, 255}, {}},
        {"a quarter turn", 40, 24, 90, false, {255, 255, 255, 255}, {}},
        {"a half turn, tinted and faded", 31.5f, 19.25f, 180, false, {200, 255, 120, 140}, {}},
        {"across the left and top edges", -9.3f, -6.6f, 33, false, {255, 255, 255, 255}, {}},
        {"across the right and bottom edges", 82.2f, 55.1f, -61, true, {90, 160, 255, 255}, {}},
        {"clipped to a part of the target", 28, 20, 40, false, {255, 255, 255, 200},
         {35, 22, 14, 30}},
    };
    for (const Case& c : cases) {
        Target t;
        ASSERT_TRUE(t.renderer && t.texture) << SDL_GetError();
        TurnedDraws turned(t.renderer.get());
        t.clear();
        if (c.clip.w > 0) SDL_RenderSetClipRect(t.renderer.get(), &c.clip);
        ASSERT_TRUE(t.draw(turned, c.x, c.y, c.degrees, c.flip, c.tint)) << c.what;
        SDL_RenderFlush(t.renderer.get());

        const Picture seen = tinted(t.picture, c.tint);
        const Turn turn{c.x + seen.width / 2.0, c.y + seen.height / 2.0, c.degrees, c.flip};
        int worst = 0, changed = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const bool clipped_away = c.clip.w > 0 &&
                                          (x < c.clip.x || y < c.clip.y ||
                                           x >= c.clip.x + c.clip.w || y >= c.clip.y + c.clip.h);
                const std::uint32_t want =
                    clipped_away ? kBackdrop : over(reference_pixel(seen, turn, x, y), kBackdrop);
                worst = std::max(worst, apart(t.at(x, y), want));
                changed += t.at(x, y) != kBackdrop;
            }
        EXPECT_LE(worst, 4) << c.what;  // SDL rounds its blending its own way
        EXPECT_GT(changed, 40) << c.what << ": the picture shows";
    }
}

TEST(TurnedDraws, TheSameLookTurnedTwoWaysInOneFrameShowsBoth) {
    Target t;
    ASSERT_TRUE(t.renderer && t.texture) << SDL_GetError();
    TurnedDraws turned(t.renderer.get());
    t.clear();
    ASSERT_TRUE(t.draw(turned, 4, 10, 20, false));
    ASSERT_TRUE(t.draw(turned, 60, 30, -70, false));
    SDL_RenderFlush(t.renderer.get());
    for (const Turn& turn : {Turn{4 + 11.5, 10 + 7, 20, false}, Turn{60 + 11.5, 30 + 7, -70, false}}) {
        int worst = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::uint32_t want = reference_pixel(t.picture, turn, x, y);
                if (channel(want, 3) == 255) worst = std::max(worst, apart(t.at(x, y), want));
            }
        EXPECT_LE(worst, 3) << "the picture turned " << turn.degrees;
    }
    turned.end_frame();
    EXPECT_EQ(turned.size(), 2u);
    turned.end_frame();
    EXPECT_EQ(turned.size(), 0u) << "a frame that draws neither lets both go";
}

TEST(TurnedDraws, DrawingAgainTakesNoMemory) {
    Target t;
    ASSERT_TRUE(t.renderer && t.texture) << SDL_GetError();
    TurnedDraws turned(t.renderer.get());
    // A sway, as the menu's title makes: back and forth through the same angles. The first
    // swing may take memory; none after it.
    auto swing = [&] {
        for (int step = -8; step <= 8; ++step) {
            t.clear();
            if (!t.draw(turned, 30.25f, 20.5f, step * 0.4, false)) return false;
            SDL_RenderFlush(t.renderer.get());
            turned.end_frame();
        }
        return true;
    };
    ASSERT_TRUE(swing());
    const int composed = turned.composed();
    {
        rt_test::AllocationCount allocations;
        const int before = turned.turned();
        ASSERT_TRUE(swing());
        EXPECT_EQ(allocations.count(), 0) << "SDL " << allocations.sdl() << ", C++ "
                                          << allocations.cpp();
        EXPECT_EQ(turned.turned() - before, 17) << "each new angle is turned";
    }
    {
        rt_test::AllocationCount allocations;
        const int before = turned.turned();
        for (int frame = 0; frame < 3; ++frame) {
            t.clear();
            ASSERT_TRUE(t.draw(turned, 30.25f, 20.5f, 3.2, false));
            SDL_RenderFlush(t.renderer.get());
            turned.end_frame();
        }
        EXPECT_EQ(allocations.count(), 0);
        EXPECT_EQ(turned.turned(), before) << "a picture that keeps its angle is only copied";
    }
    EXPECT_EQ(turned.composed(), composed) << "the picture is composed once";
}

}  // namespace
}  // namespace rt::sdl
