// The menu's swaying title drawn turned on the software renderer, as the menu draws it: the
// title rasterised at its 1280x720 size (374x281), turned back and forth within a degree, onto a
// 1280x720 target. SDL's own turned copy (`BM_TurnedTitleSdl`, what the game used) beside ours
// (`BM_TurnedTitleOwn`), and our turning alone (`BM_TurnPixels`, per pixel turned).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "bench/game_fixture.h"
#include "runtime/content/file_text.h"
#include "runtime/platform/sdl/svg_strips.h"
#include "runtime/platform/sdl/turned_draws.h"

namespace {

using rt::sdl::RendererPtr;
using rt::sdl::SurfacePtr;
using rt::sdl::TexturePtr;

constexpr int kTitleWidth = 374, kTitleHeight = 281;

SurfacePtr title_pixels() {
    const rt::FileText file =
        rt::read_file_text(bench::assets_dir() + "/sprites/shell/title.svg", 32u << 10);
    if (!file.text) return nullptr;
    return rt::sdl::rasterise_svg_in_strips(*file.text, kTitleWidth, kTitleHeight, 1);
}

// The sway's angle at step i: a degree each way, in steps as uneven as real frames.
double sway(long i) {
    const double t = static_cast<double>(i % 97) / 97;
    return t < 0.5 ? -1 + 4 * t : 3 - 4 * t;
}

struct Screen {
    SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{target ? SDL_CreateSoftwareRenderer(target.get()) : nullptr};
    TexturePtr title;
    Screen() {
        SurfacePtr pixels = title_pixels();
        if (!renderer || !pixels) return;
        title.reset(SDL_CreateTextureFromSurface(renderer.get(), pixels.get()));
        SDL_SetTextureBlendMode(title.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(title.get(), SDL_ScaleModeLinear);
    }
};

constexpr SDL_FRect kAt{453.0f, 107.6f, kTitleWidth, kTitleHeight};

void BM_TurnedTitleSdl(benchmark::State& state) {
    Screen s;
    if (!s.title) return state.SkipWithError("no title picture");
    long i = 0;
    for (auto _ : state) {
        SDL_RenderCopyExF(s.renderer.get(), s.title.get(), nullptr, &kAt, sway(i++), nullptr,
                          SDL_FLIP_NONE);
        SDL_RenderFlush(s.renderer.get());
    }
}
BENCHMARK(BM_TurnedTitleSdl)->Unit(benchmark::kMicrosecond);

void BM_TurnedTitleOwn(benchmark::State& state) {
    Screen s;
    if (!s.title) return state.SkipWithError("no title picture");
    rt::sdl::TurnedDraws turned(s.renderer.get());
    long i = 0;
    for (auto _ : state) {
        turned.draw(s.title.get(), kAt, sway(i++), false);
        SDL_RenderFlush(s.renderer.get());
        turned.end_frame();
    }
    state.counters["turned_per_draw"] =
        static_cast<double>(turned.turned()) / static_cast<double>(state.iterations());
    state.counters["kept_MB"] = static_cast<double>(turned.kept_bytes()) / (1 << 20);
}
BENCHMARK(BM_TurnedTitleOwn)->Unit(benchmark::kMicrosecond);

void BM_TurnPixels(benchmark::State& state) {
    SurfacePtr pixels = title_pixels();
    if (!pixels) return state.SkipWithError("no title picture");
    rt::sdl::UprightPixels upright;
    upright.assign(static_cast<const std::uint32_t*>(pixels->pixels), pixels->pitch / 4,
                   pixels->w, pixels->h);
    std::vector<std::uint32_t> out;
    long i = 0, turned = 0;
    for (auto _ : state) {
        const rt::sdl::Turn turn{0.4, 0.6, sway(i++), false};
        const rt::sdl::PixelRect area = rt::sdl::turned_bounds(pixels->w, pixels->h, turn);
        out.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
        rt::sdl::turn_pixels(upright, turn, area, out.data(), area.w);
        turned += static_cast<long>(area.w) * area.h;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(turned);
}
BENCHMARK(BM_TurnPixels)->Unit(benchmark::kMicrosecond);

}  // namespace
