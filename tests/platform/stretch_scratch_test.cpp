// Stretched copies through the kept scratch on the software renderer: what reaches the target
// must be exactly what SDL's own copy leaves there (its scratch surface does the same two
// passes), for smoothed and plain pictures, tinted, faded, reaching past any edge or from a part
// of the picture, and drawing one again must allocate nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/platform/sdl/sdl_handles.h"
#include "runtime/platform/sdl/stretch_scratch.h"
#include "tests/platform/turned_reference.h"
#include "tests/support/allocation_count.h"

namespace rt::sdl {
namespace {

using turned_reference::make_picture;
using turned_reference::Picture;

constexpr int kWidth = 96, kHeight = 64;

// A software renderer drawing into a surface of ours, over a backdrop, and a picture on it.
struct Target {
    SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr};
    Picture picture = make_picture(23, 14);
    TexturePtr texture;

    explicit Target(SDL_ScaleMode scale) {
        if (!renderer) return;
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width,
                                                        picture.height, 32, picture.width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888));
        texture.reset(SDL_CreateTextureFromSurface(renderer.get(), s.get()));
        SDL_SetTextureScaleMode(texture.get(), scale);
        SDL_SetRenderDrawColor(renderer.get(), 40, 90, 200, 255);
        SDL_RenderClear(renderer.get());
    }
    void prepare(SDL_Color tint, SDL_BlendMode blend) {
        SDL_SetTextureColorMod(texture.get(), tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture.get(), tint.a);
        SDL_SetTextureBlendMode(texture.get(), blend);
    }
    std::optional<std::string> first_difference(const Target& other) {
        SDL_RenderFlush(renderer.get());
        SDL_RenderFlush(other.renderer.get());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (at(x, y) != other.at(x, y))
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return std::nullopt;
    }
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(
            surface->pixels)[static_cast<std::size_t>(y * surface->pitch / 4 + x)];
    }
};

struct Case {
    const char* name;
    SDL_ScaleMode scale;
    SDL_Color tint;
    SDL_BlendMode blend;
    SDL_Rect src;  // w 0: the whole picture
    SDL_Rect at;
    bool through_scratch;  // whether SDL itself would have made a scratch surface
};

const Case kCases[] = {
    {"smoothed, blended, inside", SDL_ScaleModeLinear, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND,
     {}, {10, 8, 41, 29}, true},
    {"smoothed, tinted and faded", SDL_ScaleModeLinear, {120, 200, 60, 150}, SDL_BLENDMODE_BLEND,
     {}, {30, 20, 17, 11}, true},
    {"smoothed, past the left and top", SDL_ScaleModeLinear, {255, 255, 255, 200},
     SDL_BLENDMODE_BLEND, {}, {-9, -5, 40, 30}, true},
    {"plain, past the right edge", SDL_ScaleModeNearest, {255, 255, 255, 255},
     SDL_BLENDMODE_BLEND, {}, {70, 10, 37, 22}, true},
    {"plain, past the bottom, tinted", SDL_ScaleModeNearest, {200, 100, 255, 255},
     SDL_BLENDMODE_NONE, {}, {5, 50, 60, 31}, true},
    {"plain part, past the left edge", SDL_ScaleModeNearest, {255, 255, 255, 255},
     SDL_BLENDMODE_BLEND, {3, 2, 11, 9}, {-4, 6, 25, 20}, true},
    {"plain, inside: SDL's own way", SDL_ScaleModeNearest, {255, 255, 255, 255},
     SDL_BLENDMODE_BLEND, {}, {10, 8, 41, 29}, false},
    {"at its own size, past the edge: SDL's own way", SDL_ScaleModeLinear,
     {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, {}, {-5, -3, 23, 14}, false},
};

TEST(StretchScratch, LeavesExactlyWhatSdlsOwnCopyLeaves) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Target ours(c.scale), sdls(c.scale);
        ASSERT_TRUE(ours.texture && sdls.texture);
        StretchScratch scratch(ours.renderer.get());
        const SDL_Rect* src = c.src.w > 0 ? &c.src : nullptr;
        ours.prepare(c.tint, c.blend);
        sdls.prepare(c.tint, c.blend);
        EXPECT_EQ(scratch.through_scratch(ours.texture.get(), src, c.at), c.through_scratch);
        // Twice over, so the second copy blends over the first and the scratch is reused.
        for (int i = 0; i < 2; ++i) {
            scratch.copy(ours.texture.get(), src, c.at);
            SDL_RenderCopy(sdls.renderer.get(), sdls.texture.get(), src, &c.at);
        }
        EXPECT_EQ(ours.first_difference(sdls), std::nullopt);
        // The picture's own settings are as the caller left them, for its next copies.
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
        SDL_GetTextureColorMod(ours.texture.get(), &r, &g, &b);
        SDL_GetTextureAlphaMod(ours.texture.get(), &a);
        SDL_GetTextureBlendMode(ours.texture.get(), &blend);
        EXPECT_EQ(r, c.tint.r);
        EXPECT_EQ(g, c.tint.g);
        EXPECT_EQ(b, c.tint.b);
        EXPECT_EQ(a, c.tint.a);
        EXPECT_EQ(blend, c.blend);
    }
}

TEST(StretchScratch, ACopyAgainAllocatesNothing) {
    Target target(SDL_ScaleModeLinear);
    ASSERT_TRUE(target.texture);
    StretchScratch scratch(target.renderer.get());
    target.prepare({200, 255, 255, 180}, SDL_BLENDMODE_BLEND);
    const SDL_Rect large{-10, -6, 60, 40}, smaller{20, 20, 31, 19};
    scratch.copy(target.texture.get(), nullptr, large);
    SDL_RenderFlush(target.renderer.get());
    const int made = scratch.scratches_made();
    {
        rt_test::AllocationCount allocations;
        for (int frame = 0; frame < 3; ++frame) {
            scratch.copy(target.texture.get(), nullptr, large);
            scratch.copy(target.texture.get(), nullptr, smaller);
            SDL_RenderFlush(target.renderer.get());
        }
        EXPECT_EQ(allocations.count(), 0) << allocations.sdl() << " by SDL";
    }
    EXPECT_EQ(scratch.scratches_made(), made) << "a smaller copy fits the scratch there is";
    // Without it, SDL makes a scratch surface for each of those copies.
    rt_test::AllocationCount allocations;
    SDL_RenderCopy(target.renderer.get(), target.texture.get(), nullptr, &smaller);
    SDL_RenderFlush(target.renderer.get());
    EXPECT_GT(allocations.sdl(), 0) << "SDL's own copy no longer allocates: this proves nothing";
}

}  // namespace
}  // namespace rt::sdl
