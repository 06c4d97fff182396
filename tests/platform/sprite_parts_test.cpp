// Large pictures a scene's first frame shows only a piece of: made only there, and made whole
// before any frame shows more, so what is drawn is the whole picture's pixels and never a hole.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/platform/sdl/sprite_cache.h"
#include "tests/platform/render_fixture.h"
#include "tests/support/scratch_dir.h"

namespace rt::test {
namespace {

namespace fs = std::filesystem;

// 1500 x 900 pixels at the fixture camera's 40 pixels a unit in a 400-pixel-high window: wider
// and taller than any of the windows below, so each shows only a piece of it.
constexpr Vec2 kBackdropSize{37.5f, 22.5f};

struct Drawn {
    std::vector<sdl::Rgba> pixels;
    int width = 0;
    int rasterised = 0, from_disk = 0;
    std::size_t texture_bytes = 0;
};

// The backdrop's first frame with the camera at `camera_x`, then, when `then_x` is given, one
// frame more with the camera there.
Drawn draw(int width, const fs::path& cache, float camera_x, const float* then_x = nullptr) {
    Engine engine;
    HeadlessWindow window(width, 400);
    if (!cache.empty()) window.platform->sprites().set_disk_cache(cache.string());
    Camera* camera = add_camera(engine);
    camera->object().set_local_position({camera_x, 0, -10});
    add_sprite(engine, "backdrop", "backdrop.svg", {0, 0, 0}, kBackdropSize, 0)->backdrop = true;
    std::optional<sdl::Image> image = window.platform->capture(engine);
    if (then_x) {
        camera->object().set_local_position({*then_x, 0, -10});
        image = window.platform->capture(engine);
    }
    EXPECT_TRUE(window.problems.empty());
    Drawn d;
    if (image) d.pixels = image->pixels, d.width = image->width;
    d.rasterised = window.platform->sprites().rasterised();
    d.from_disk = window.platform->sprites().read_from_disk();
    d.texture_bytes = window.platform->sprites().bytes();
    return d;
}

// How many colour channels of two same-sized frames differ by more than `tolerance`: -1 when
// the frames are not of one size.
long long channels_apart(const Drawn& a, const Drawn& b, int tolerance) {
    if (a.pixels.empty() || a.pixels.size() != b.pixels.size()) return -1;
    long long n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        const sdl::Rgba p = a.pixels[i], q = b.pixels[i];
        n += std::abs(p.r - q.r) > tolerance;
        n += std::abs(p.g - q.g) > tolerance;
        n += std::abs(p.b - q.b) > tolerance;
        n += std::abs(p.a - q.a) > tolerance;
    }
    return n;
}

// Two views of one picture made from different pieces of it: a piece's columns are placed by
// moving the viewBox a float number of units, so a shape's edge on a subsample's border can
// round to one level more or less of coverage there (svg_columns.h). A hole, or a piece drawn
// in the wrong place or stretched, is tens of levels off in thousands of channels.
constexpr int kRounding = 1;

bool same(const Drawn& a, const Drawn& b) {
    return !a.pixels.empty() && a.pixels.size() == b.pixels.size() &&
           std::memcmp(a.pixels.data(), b.pixels.data(), a.pixels.size() * sizeof(sdl::Rgba)) == 0;
}

TEST(SpriteParts, TheFirstFrameMakesOnlyThePieceTheWindowShows) {
    const Drawn d = draw(800, {}, 0);
    ASSERT_FALSE(d.pixels.empty());
    EXPECT_EQ(d.rasterised, 1);
    // The whole picture would take 1500 x 900 x 4 bytes.
    EXPECT_LT(d.texture_bytes, 1500u * 900u * 4u * 3 / 4);
    EXPECT_GE(d.texture_bytes, 800u * 400u * 4u);
}

// A frame that shows more of the picture than the first one made draws the same pixels as a
// window that showed that view from the start: the part is not stretched, and nothing it lacks
// is left as a hole.
TEST(SpriteParts, AViewThatShowsMoreLaterDrawsThePictureThere) {
    struct Case {
        const char* what;
        int width;
        float from_x, to_x;
    };
    const Case cases[] = {
        {"the camera moves right", 800, 0, 6},
        {"the camera moves left past the picture's middle", 800, 3, -5},
        {"a small move inside the margin made around the view", 800, 0, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn moved = draw(c.width, {}, c.from_x, &c.to_x);
        const Drawn there = draw(c.width, {}, c.to_x);
        EXPECT_EQ(channels_apart(moved, there, kRounding), 0);
    }
}

// Kept between runs, a part is found again by the same window and never taken for the whole
// picture, another part or another window's: a wider window shows its own view in full.
TEST(SpriteParts, AKeptPartServesOnlyTheViewItWasMadeFor) {
    rt_test::ScratchDir scratch;
    const fs::path cache = scratch.path() / "cache";
    const Drawn first = draw(800, cache, 0);
    const Drawn again = draw(800, cache, 0);
    EXPECT_EQ(again.rasterised, 0);
    EXPECT_EQ(again.from_disk, 1);
    EXPECT_TRUE(same(again, first));

    const Drawn wider = draw(1000, cache, 0);
    EXPECT_EQ(wider.from_disk, 0) << "the narrower window's part is not the wider one's";
    EXPECT_TRUE(same(wider, draw(1000, {}, 0)));

    const float to_x = 6;
    const Drawn moved = draw(800, cache, 0, &to_x);
    EXPECT_EQ(moved.from_disk, 1) << "the part for the first frame";
    EXPECT_EQ(moved.rasterised, 1) << "the whole picture is made, not read from the part's file";
    EXPECT_EQ(channels_apart(moved, draw(800, {}, to_x), kRounding), 0);
}

}  // namespace
}  // namespace rt::test
