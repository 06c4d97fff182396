// Pictures that stay the same are composed once and then copied: the copies must look like the
// direct drawing, follow every change, and not outlive the frames that draw them.
#include <gtest/gtest.h>

#include "runtime/media/materials.h"
#include "runtime/platform/sdl/sprite_cache.h"
#include "runtime/platform/sdl/steady_draws.h"
#include "tests/platform/render_fixture.h"

namespace rt::test {
namespace {

// Stretched, faded, tinted and tiled pictures, besides the fixture's.
void build_busy_scene(Engine& engine) {
    build_fixture_scene(engine);
    SpriteRenderer* tinted = add_sprite(engine, "tinted", "yellow.svg", {-4.3f, -2.7f, 0},
                                        {1.37f, 0.91f}, 6, 0.8f);
    tinted->color.r = 0.4f;
    SpriteRenderer* tiles = add_sprite(engine, "tiles", "halves.svg", {1.1f, -3.3f, 0},
                                       {5.3f, 1.1f}, 3);
    tiles->tiled = true;
    // 5.3 units in tiles of 1.7 is three whole tiles and a narrow rest, so a cut tile is compared
    // too.
    tiles->tile = {1.7f, 1.1f};
}

// A scene's first frame makes its pictures at exactly their drawn size: plain copies, nothing
// to compose. These tests are about pictures that come after it, made at their size steps and
// stretched, so the scene's first frame is drawn with everything but the camera switched off.
void draw_the_scenes_first_frame_bare(HeadlessWindow& window, Engine& engine) {
    std::vector<GameObject*> off;
    for (GameObject* o : engine.scene().roots())
        if (!o->get<Camera>()) off.push_back(o);
    for (GameObject* o : off) o->set_active(false);
    window.platform->capture(engine);
    for (GameObject* o : off) o->set_active(true);
}

// Counts the pixels that near() tells apart, so rounding within its tolerance passes. It walks the
// first image's size, so the second must be at least as large.
int pixels_apart(const sdl::Image& a, const sdl::Image& b) {
    int apart = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) apart += near(a.at(x, y), b.at(x, y)) ? 0 : 1;
    return apart;
}

TEST(SteadyDraws, CopiesLookLikeTheDirectDrawing) {
    Materials::global().clear();
    Engine engine;
    HeadlessWindow window(1000, 400);
    build_busy_scene(engine);
    draw_the_scenes_first_frame_bare(window, engine);
    const sdl::SteadyDraws& steady = window.platform->steady_draws();

    const auto direct = window.platform->capture(engine);
    ASSERT_TRUE(direct);
    EXPECT_EQ(steady.composed(), 0) << "nothing is composed on the frame a picture first shows";
    const auto composing = window.platform->capture(engine);
    const int composed = steady.composed();
    // The label, drawn within a pixel of its own size, is a plain copy and needs none.
    EXPECT_GE(composed, 7) << "the second frame composes the sprites and the tiles";
    const auto copied = window.platform->capture(engine);
    ASSERT_TRUE(composing && copied);
    EXPECT_EQ(steady.composed(), composed) << "later frames copy what was composed";
    ASSERT_EQ(direct->width, copied->width);
    EXPECT_EQ(pixels_apart(*direct, *composing), 0);
    EXPECT_EQ(pixels_apart(*direct, *copied), 0);
}

TEST(SteadyDraws, ChangesAreDrawnAtOnceAndUnusedCopiesGo) {
    Engine engine;
    HeadlessWindow window(640, 360);
    add_camera(engine);
    SpriteRenderer* pulsing = add_sprite(engine, "pulsing", "red.svg", {-2, 0, 0}, {2, 2}, 0);
    SpriteRenderer* fading = add_sprite(engine, "fading", "blue.svg", {2, 0, 0}, {2, 2}, 0);
    draw_the_scenes_first_frame_bare(window, engine);
    const sdl::SteadyDraws& steady = window.platform->steady_draws();
    for (int frame = 0; frame < 3; ++frame) window.platform->capture(engine);
    ASSERT_EQ(steady.size(), 2u);

    // A picture whose size or alpha changes every frame is drawn directly every frame.
    const int composed = steady.composed();
    for (int frame = 1; frame <= 4; ++frame) {
        pulsing->size = {2 + 0.1f * frame, 2 + 0.1f * frame};
        fading->color.a = 1 - 0.1f * frame;
        const auto image = window.platform->capture(engine);
        ASSERT_TRUE(image);
        EXPECT_TRUE(near(pixel_at(*image, engine, {2, 0}),
                         {static_cast<std::uint8_t>(kBackground.r * 255 * 0.1f * frame + 0.5f),
                          static_cast<std::uint8_t>(kBackground.g * 255 * 0.1f * frame + 0.5f),
                          static_cast<std::uint8_t>(255), 255}))
            << "frame " << frame << ": the fade shows at once";
    }
    EXPECT_EQ(steady.composed(), composed);
    EXPECT_EQ(steady.size(), 0u) << "copies of the old looks go when a frame does not use them";

    // Moving does not change a picture's look: the copy follows it.
    window.platform->capture(engine);
    window.platform->capture(engine);
    const int settled = steady.composed();
    pulsing->object().set_local_position({-3.3f, 0.7f, 0});
    const auto moved = window.platform->capture(engine);
    ASSERT_TRUE(moved);
    EXPECT_EQ(steady.composed(), settled);
    EXPECT_TRUE(near(pixel_at(*moved, engine, {-3.3f, 0.7f}), {255, 0, 0, 255}));
}

// The scene's first frame draws its pictures 1:1: each is made at its drawn size, so that frame
// stretches nothing and has nothing to compose.
TEST(SteadyDraws, AScenesFirstPicturesAreMadeAtTheirDrawnSize) {
    Engine engine;
    HeadlessWindow window(640, 360);  // 36 pixels a world unit
    add_camera(engine);
    add_sprite(engine, "plain", "red.svg", {-2, 0, 0}, {2.1f, 2.1f}, 0);
    add_sprite(engine, "faded", "blue.svg", {2, 0, 0}, {2.1f, 2.1f}, 0, 0.5f);
    window.platform->capture(engine);
    EXPECT_EQ(window.platform->steady_draws().composed(), 0);
    for (const char* picture : {"red.svg", "blue.svg"}) {
        int w = 0, h = 0;
        ASSERT_EQ(SDL_QueryTexture(window.platform->sprites().get(picture, 75.6f, 75.6f), nullptr,
                                   nullptr, &w, &h),
                  0);
        EXPECT_EQ(std::make_pair(w, h), std::make_pair(75, 75))
            << picture << ": the drawn pixels, not a step";
    }
}

}  // namespace
}  // namespace rt::test

namespace rt::sdl {
namespace {

// A software renderer drawing into a surface of ours, over a backdrop.
struct SoftTarget {
    static constexpr int kWidth = 80, kHeight = 60;
    SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr};

    SoftTarget() {
        SDL_SetRenderDrawColor(renderer.get(), 40, 90, 200, 255);
        SDL_RenderClear(renderer.get());
    }
    // A picture `seed` makes its own: an opaque middle, a see-through right column and row.
    TexturePtr picture(int width, int height, int seed) {
        std::vector<Uint32> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Uint32 a = x == width - 1 || y == height - 1 ? 90 : 255;
                pixels.push_back(a << 24 | Uint32((seed * 70 + 9 * x) % 256) << 16 |
                                 Uint32((seed * 30 + 11 * y) % 256) << 8 | Uint32(seed * 50 % 256));
            }
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ARGB8888));
        TexturePtr t(SDL_CreateTextureFromSurface(renderer.get(), s.get()));
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        return t;
    }
    std::vector<Uint32> pixels() {
        SDL_RenderFlush(renderer.get());
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        return {p, p + kWidth * kHeight};
    }
};

// Drawn as the scene renderer draws a steady picture: its composed copy when there is one.
bool draw_steady(SteadyDraws& steady, SDL_Renderer* renderer, SDL_Texture* texture,
                 const SDL_Rect& at, std::uint8_t alpha) {
    SDL_SetTextureAlphaMod(texture, alpha);
    const DrawLook look{texture, at.w, at.h, {255, 255, 255, alpha}};
    SDL_Texture* composed = steady.get(look, [&] {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Rect whole{0, 0, at.w, at.h};
        SDL_RenderCopy(renderer, texture, nullptr, &whole);
    });
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (composed) steady.copy(composed, at);
    return composed != nullptr;
}

// A dropped copy's texture is composed into again by the next look of its size: that look must
// show as it would composed into a new texture, and another size must not take it.
TEST(SteadyDraws, ADroppedCopysTextureServesTheNextLookOfItsSize) {
    SoftTarget target, fresh;
    ASSERT_TRUE(target.renderer && fresh.renderer);
    SteadyDraws steady(target.renderer.get()), steady_fresh(fresh.renderer.get());
    const SDL_Rect at{7, 5, 31, 23};
    TexturePtr first = target.picture(17, 13, 1);
    for (int frame = 0; frame < 2; ++frame) {
        draw_steady(steady, target.renderer.get(), first.get(), at, 255);
        steady.end_frame();
    }
    steady.end_frame();  // a frame without it: its copy goes
    ASSERT_EQ(steady.size(), 0u);
    ASSERT_EQ(steady.spares(), 1u);
    const int made = steady.textures_made();

    SDL_RenderClear(target.renderer.get());
    TexturePtr second = target.picture(17, 13, 2), second_fresh = fresh.picture(17, 13, 2);
    for (int frame = 0; frame < 2; ++frame) {
        draw_steady(steady, target.renderer.get(), second.get(), at, 160);
        draw_steady(steady_fresh, fresh.renderer.get(), second_fresh.get(), at, 160);
        if (frame == 0) {
            SDL_RenderClear(target.renderer.get());
            SDL_RenderClear(fresh.renderer.get());
        }
        steady.end_frame();
        steady_fresh.end_frame();
    }
    EXPECT_EQ(steady.textures_made(), made) << "the spare was composed into";
    EXPECT_EQ(steady.spares(), 0u);
    EXPECT_TRUE(target.pixels() == fresh.pixels()) << "the spare shows the new look exactly";

    // Another size makes its own texture.
    const SDL_Rect other{40, 30, 25, 19};
    for (int frame = 0; frame < 2; ++frame) {
        draw_steady(steady, target.renderer.get(), first.get(), other, 255);
        draw_steady(steady, target.renderer.get(), second.get(), at, 160);
        steady.end_frame();
    }
    EXPECT_EQ(steady.textures_made(), made + 1);
}

}  // namespace
}  // namespace rt::sdl
