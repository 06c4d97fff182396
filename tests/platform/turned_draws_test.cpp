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

// How far a target pixel is from what the picture shows around its centre. Pictures are drawn
// at angle steps and centre places that move no pixel more than an eighth of a pixel, and the
// centre a sixteenth more, so the pixel may show the picture anywhere within that reach:
// each channel must lie within what the reference shows there (give or take `slack`).
int outside_reach(std::uint32_t got, const Picture& p, const Turn& turn, int x, int y,
                  std::uint32_t backdrop) {
    constexpr double kReach = 1.0 / 8 + 1.0 / 16;
    int lo[4] = {255, 255, 255, 255}, hi[4] = {0, 0, 0, 0};
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            const std::uint32_t q =
                over(reference_at(p, turn, x + 0.5 + i * kReach, y + 0.5 + j * kReach), backdrop);
            for (int c = 0; c < 4; ++c) {
                lo[c] = std::min(lo[c], channel(q, c));
                hi[c] = std::max(hi[c], channel(q, c));
            }
        }
    int worst = 0;
    for (int c = 0; c < 4; ++c)
        worst = std::max({worst, lo[c] - channel(got, c), channel(got, c) - hi[c]});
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
        {"many turns round", 30.1f, 20.2f, -1000.7, false, {255, 255, 255, 255}, {}},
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
                const std::uint32_t got = t.at(x, y);
                worst = std::max(worst, clipped_away
                                            ? static_cast<int>(got != kBackdrop) * 255
                                            : outside_reach(got, seen, turn, x, y, kBackdrop));
                changed += got != kBackdrop;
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
            for (int x = 0; x < kWidth; ++x)
                if (channel(reference_pixel(t.picture, turn, x, y), 3) == 255)
                    worst = std::max(worst, outside_reach(t.at(x, y), t.picture, turn, x, y, kBackdrop));
        EXPECT_LE(worst, 4) << "the picture turned " << turn.degrees;
    }
    turned.end_frame();
    EXPECT_EQ(turned.size(), 1u);
    const std::size_t both = turned.kept_bytes();
    turned.end_frame();
    EXPECT_EQ(turned.size(), 0u);
    EXPECT_LT(turned.kept_bytes(), both) << "a frame that draws neither keeps one copy at most";
}

// A sway, as the menu's title makes: `steps` angles back and forth, a frame each.
bool swing(Target& t, TurnedDraws& turned, int steps, double degrees_apart) {
    for (int step = -steps; step <= steps; ++step) {
        t.clear();
        if (!t.draw(turned, 30.25f, 20.5f, step * degrees_apart, false)) return false;
        SDL_RenderFlush(t.renderer.get());
        turned.end_frame();
    }
    return true;
}

TEST(TurnedDraws, DrawingAgainTakesNoMemory) {
    Target t;
    ASSERT_TRUE(t.renderer && t.texture) << SDL_GetError();
    TurnedDraws turned(t.renderer.get());
    // The first swing makes a copy of each angle; the next swings only copy them.
    ASSERT_TRUE(swing(t, turned, 8, 1.5));
    const int composed = turned.composed(), turned_first = turned.turned();
    EXPECT_EQ(turned_first, 17) << "each new angle is turned once";
    rt_test::AllocationCount allocations;
    ASSERT_TRUE(swing(t, turned, 8, 1.5));
    ASSERT_TRUE(swing(t, turned, 8, 1.5));
    EXPECT_EQ(allocations.count(), 0) << allocations.sdl() << " by SDL";
    EXPECT_EQ(turned.turned(), turned_first) << "angles it has had are only copied";
    EXPECT_EQ(turned.composed(), composed) << "the picture is composed once";
}

TEST(TurnedDraws, CopiesKeptStayWithinTheBudget) {
    // A picture large enough that its copies at every angle of the swing would pass the
    // budget: it keeps what fits and turns the other angles into one spare copy, which
    // takes no memory either once it is there.
    Target t;
    ASSERT_TRUE(t.renderer) << SDL_GetError();
    t.picture = make_picture(600, 600);
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(t.picture.pixels.data(), 600, 600, 32, 2400,
                                                    SDL_PIXELFORMAT_ARGB8888));
    t.texture.reset(SDL_CreateTextureFromSurface(t.renderer.get(), s.get()));
    ASSERT_TRUE(t.texture) << SDL_GetError();
    TurnedDraws turned(t.renderer.get());
    ASSERT_TRUE(swing(t, turned, 15, 1.0));
    const std::size_t any_angle = 900u * 900u * 4;  // more than 600 x 600 needs at 45 degrees
    EXPECT_LE(turned.kept_bytes(), TurnedDraws::kBudgetBytes + 2 * any_angle);
    EXPECT_GE(turned.kept_bytes(), TurnedDraws::kBudgetBytes) << "the budget is used";
    const int turned_first = turned.turned();
    rt_test::AllocationCount allocations;
    ASSERT_TRUE(swing(t, turned, 15, 1.0));
    EXPECT_EQ(allocations.count(), 0) << allocations.sdl() << " by SDL";
    EXPECT_GT(turned.turned(), turned_first) << "angles past the budget are turned again";
    EXPECT_LT(turned.turned() - turned_first, 31) << "angles kept are only copied";
}

}  // namespace
}  // namespace rt::sdl
