// Rasterising our two largest first-run pictures whole (one thread) and in strips of columns on
// several threads: the consent screen's background at 1295x728 and its panel at 728x474.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_fixture.h"
#include "runtime/content/file_text.h"
#include "runtime/platform/sdl/svg_strips.h"

namespace {

void rasterise(benchmark::State& state, const char* image, int width, int height) {
    const rt::FileText file =
        rt::read_file_text(bench::assets_dir() + "/sprites/" + image, 32u << 10);
    if (!file.text) {
        state.SkipWithError(file.error.c_str());
        return;
    }
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        rt::sdl::SurfacePtr s =
            rt::sdl::rasterise_svg_in_strips(*file.text, width, height, threads);
        if (!s) state.SkipWithError("the picture did not rasterise");
        benchmark::DoNotOptimize(s.get());
    }
}

void BM_RasteriseConsentBackground(benchmark::State& state) {
    rasterise(state, "shell/consent_bg.svg", 1295, 728);
}

void BM_RasterisePanel(benchmark::State& state) {
    rasterise(state, "shell/panel.svg", 728, 474);
}

// One call (1) against strips on 4, 8 and 12 threads.
void strip_counts(benchmark::internal::Benchmark* b) {
    b->ArgName("threads")->Arg(1)->Arg(4)->Arg(8)->Arg(12);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_RasteriseConsentBackground)->Apply(strip_counts);
BENCHMARK(BM_RasterisePanel)->Apply(strip_counts);

}  // namespace
