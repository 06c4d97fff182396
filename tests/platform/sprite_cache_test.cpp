// Sprite textures: missing and broken images, collections, sizes and the cache's bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "runtime/media/sprite_collection.h"
#include "runtime/platform/sdl/sprite_cache.h"
#include "tests/content/temp_assets.h"
#include "tests/platform/render_fixture.h"
#include "tests/support/scratch_dir.h"

namespace rt::test {
namespace {

// Counts the pixels of a magenta and white check inside the sprite's square.
int placeholder_pixels(const sdl::Image& image, Engine& engine, Vec2 centre, float half) {
    // Samples a grid 0.1 world units apart over the inner nine tenths of the square, which keeps
    // clear of blended edges. With `half` 1 that is about 18 samples a side, some 324 in all, so
    // the callers' bound of 100 leaves room for samples that fall between two checks.
    int n = 0;
    for (float y = centre.y - half * 0.9f; y < centre.y + half * 0.9f; y += 0.1f)
        for (float x = centre.x - half * 0.9f; x < centre.x + half * 0.9f; x += 0.1f) {
            const sdl::Rgba p = pixel_at(image, engine, {x, y});
            if (near(p, {255, 0, 255, 255}) || near(p, {255, 255, 255, 255})) ++n;
        }
    return n;
}

TEST(SpriteCache, MissingOrBrokenImagesDrawChecksAndAreToldOnce) {
    struct Case {
        const char* what;
        std::string sprite, collection, named;  // `named`: what the message must name
    };
    const Case cases[] = {
        {"no such file", "nowhere/lost.svg", "", "nowhere/lost.svg"},
        {"not an svg inside", "broken.svg", "", "broken.svg"},
        {"no such png", "lost.png", "", "lost.png"},
        // Refused from its header: the image library would ask for 40 GB before reading on.
        {"a PNG that claims 100000 pixels square", "huge_claim.png", "", "claims 100000 x 100000"},
        {"a name the collection lacks", "purple", "colours.json", "purple"},
        {"a collection entry without a file", "lost", "colours.json", "nowhere.svg"},
        {"an SVG too long to rasterise in a frame", "huge_path.svg", "", "larger than 32 KiB"},
        {"a path out of the assets folder", "../../../etc/passwd", "", "inside the assets"},
        {"an absolute path", "/etc/passwd", "", "inside the assets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine and window for each case, so the problem list starts empty and the count of
        // one below belongs to this case alone.
        Engine engine;
        HeadlessWindow window(640, 360);
        add_camera(engine);
        SpriteRenderer* s = add_sprite(engine, "lost", c.sprite, {-2, 0, 0}, {2, 2}, 0);
        s->collection = c.collection;
        // A second user of the same image, and a resize: still one message.
        add_sprite(engine, "lost too", c.sprite, {2, 0, 0}, {3, 3}, 0)->collection = c.collection;
        // Declared outside the loop because the checks after it look at the last frame drawn.
        std::optional<sdl::Image> image;
        for (int frame = 0; frame < 3; ++frame) {
            // The sides go 2, 2.5, 3 over the three frames, so the image is asked for at new
            // sizes. A failure remembered by size rather than by image would be told again.
            s->size = {2.0f + frame * 0.5f, 2.0f + frame * 0.5f};
            image = window.platform->capture(engine);
            ASSERT_TRUE(image);
        }
        // ASSERT, because the next line reads problems[0].
        ASSERT_EQ(window.problems.size(), 1u);
        EXPECT_NE(window.problems[0].find(c.named), std::string::npos) << window.problems[0];
        // By now this sprite is 3 units wide, so the square of half 1 lies well inside it. The two
        // sprites sit at x -2 and 2 and do not overlap, so both must show the checks on their own.
        EXPECT_GT(placeholder_pixels(*image, engine, {-2, 0}, 1), 100);
        EXPECT_GT(placeholder_pixels(*image, engine, {2, 0}, 1.5f), 100);
    }
}

TEST(SpriteCache, APngIsDrawnAsItsPixels) {
    Engine engine;
    HeadlessWindow window(640, 360);
    add_camera(engine);
    add_sprite(engine, "tile", "blue.png", {0, 0, 0}, {2, 2}, 0);
    auto image = window.platform->capture(engine);
    ASSERT_TRUE(image);
    EXPECT_TRUE(near(pixel_at(*image, engine, {0, 0}), {0, 0, 255, 255}));
    // The text after << is evaluated only when the check fails, so problems[0] is not read from an
    // empty list.
    EXPECT_TRUE(window.problems.empty()) << window.problems[0];
}

TEST(SpriteCache, CollectionNamesPickTheirImage) {
    Engine engine;
    HeadlessWindow window(640, 360);
    add_camera(engine);
    SpriteRenderer* s = add_sprite(engine, "swatch", "red", {0, 0, 0}, {2, 2}, 0);
    s->collection = "colours.json";
    // global() is one instance for the whole process, not part of this window, so the test points
    // it at the fixtures before the first capture and the id lookups.
    SpriteCollections::global().set_root(render_fixtures());
    auto red = window.platform->capture(engine);
    ASSERT_TRUE(red);
    EXPECT_TRUE(near(pixel_at(*red, engine, {0, 0}), {255, 0, 0, 255}));
    // An id is the sprite's place in the collection, and -1 stands for a name it lacks. The id 1
    // found here is the one set_sprite_id() is given below.
    EXPECT_EQ(s->sprite_id_of("green"), 1);
    EXPECT_EQ(s->sprite_id_of("no such sprite"), -1);
    s->set_sprite_id(1);  // "green"
    auto green = window.platform->capture(engine);
    ASSERT_TRUE(green);
    EXPECT_TRUE(near(pixel_at(*green, engine, {0, 0}), {0, 192, 0, 255}));
    EXPECT_TRUE(window.problems.empty());
}

TEST(SpriteCache, SvgIsRasterisedAtTheSizeItIsDrawnAt) {
    Engine engine;
    HeadlessWindow window(640, 360);  // 36 pixels a world unit
    add_camera(engine);
    SpriteRenderer* s = add_sprite(engine, "grows", "corner.svg", {0, 0, 0}, {1, 1}, 0);
    sdl::SpriteCache& cache = window.platform->sprites();
    // Asks the cache itself for the picture and reads the texture's real size. When that size is
    // already held this is a plain lookup, which is why the count is still 1 after the call for
    // 36.
    auto size_of = [&](float px) {
        int w = 0, h = 0;
        SDL_QueryTexture(cache.get("corner.svg", px, px), nullptr, nullptr, &w, &h);
        return std::make_pair(w, h);
    };
    window.platform->capture(engine);
    EXPECT_EQ(cache.rasterised(), 1);
    EXPECT_EQ(size_of(36), std::make_pair(36, 36)) << "the scene's first frame: its exact size";
    window.platform->capture(engine);
    EXPECT_EQ(cache.rasterised(), 1);  // the same size again: the same texture
    // Later, a new size is made at its step, and a small change inside that step reuses it;
    // a real resize rasterises anew.
    s->size = {1.05f, 1.05f};
    // 1.05 units at 36 pixels a unit are 37.8 pixels, which no longer fit the 36-pixel texture.
    window.platform->capture(engine);
    EXPECT_EQ(cache.rasterised(), 2);
    EXPECT_EQ(size_of(37.8f), std::make_pair(sdl::SpriteCache::step_size(37.8f),
                                             sdl::SpriteCache::step_size(37.8f)));
    s->size = {1.1f, 1.1f};
    window.platform->capture(engine);
    // 1.1 units are 39.6 pixels, still within the step made for 37.8, so the count stays at 2.
    EXPECT_EQ(cache.rasterised(), 2);
    // The object's scale counts as well as the sprite's size: 1.1 x 4 x 36 is 158.4 pixels, far
    // beyond the texture held.
    s->object().set_local_scale({4, 4, 1});
    window.platform->capture(engine);
    EXPECT_EQ(cache.rasterised(), 3);
}

// Holds step_size() to three rules: never below the need, at most about 13% above it with a floor
// of 8, and not shrinking as the need grows. For 100 pixels the step must lie from 100 to 114; for
// 1 pixel the upper limit is 8.
TEST(SpriteCache, SizeStepsCoverTheNeedWithoutWaste) {
    int previous = 0;
    for (float px : {0.0f, -3.0f, 1.0f, 8.0f, 9.0f, 37.0f, 100.0f, 1000.0f, 4000.0f}) {
        const int step = sdl::SpriteCache::step_size(px);
        EXPECT_GE(step, px) << px;
        EXPECT_LE(step, std::max(8.0f, px * 1.13f + 1)) << px;
        EXPECT_GE(step, previous) << px;
        previous = step;
    }
    // Huge sizes stop at 4096, so here the step is allowed to be smaller than the need.
    EXPECT_EQ(sdl::SpriteCache::step_size(1e9f), 4096);
    // NaN compares false with everything, so it could slip past an ordinary clamp; it must come
    // out as the smallest step.
    EXPECT_EQ(sdl::SpriteCache::step_size(std::nanf("")), 8);
}

TEST(SpriteCache, StaysWithinItsBudgetButKeepsWhatTheFrameUses) {
    Engine engine;
    HeadlessWindow window(640, 360);
    sdl::ProblemReport report;
    // The cache under test is a second one, beside the platform's own, on the same renderer. Being
    // declared after the window and the report, it is destroyed before them.
    SDL_Renderer* renderer = SDL_GetRenderer(window.platform->window());
    // Room for about two 256-pixel textures.
    sdl::SpriteCache cache(renderer, render_fixtures(), report, 2 * 256 * 256 * 4 + 1000);
    const char* images[] = {"red.svg", "green.svg", "blue.svg", "yellow.svg"};
    for (const char* image : images) {
        ASSERT_NE(cache.get(image, 250, 250), nullptr);
        // Ending the frame after one image leaves the earlier ones unused by the next frame, so
        // they may be dropped. Four textures of 256 x 256 x 4 bytes would take 1048576 bytes
        // against a budget of 525288.
        cache.end_frame();
    }
    EXPECT_LE(cache.bytes(), 2u * 256 * 256 * 4 + 1000);
    EXPECT_LE(cache.size(), 2u);
    // Everything one frame draws stays, even over the budget.
    for (const char* image : images) cache.get(image, 250, 250);
    // Taken after all four images were asked for within one frame, so a later rise could only come
    // from the lookup of images[3] below.
    const int before = cache.rasterised();
    cache.end_frame();
    EXPECT_GE(cache.size(), 2u);
    cache.get(images[3], 250, 250);
    EXPECT_EQ(cache.rasterised(), before);  // the most recent is still there
}

}  // namespace
}  // namespace rt::test

namespace rt::test {
namespace {

namespace fs = std::filesystem;

// Rasterised images kept between runs come back pixel for pixel, and a damaged file is
// rasterised again rather than drawn.
TEST(SpriteCache, PicturesKeptOnDiskDrawTheSameAsRasterised) {
    rt_test::ScratchDir scratch;
    const fs::path dir = scratch.path() / "cache";
    // One run of the program in small: engine, window and in-memory cache are new on each call, so
    // only the files in `dir` carry over. The disk cache is set before the capture, which is when
    // the pictures are made.
    auto draw = [&](int& rasterised, int& from_disk) {
        Engine engine;
        HeadlessWindow window(640, 360);
        window.platform->sprites().set_disk_cache(dir.string());
        add_camera(engine);
        add_sprite(engine, "red", "red.svg", {-2, 0, 0}, {3, 2}, 0);
        add_sprite(engine, "halves", "halves.svg", {2, 0, 0}, {2, 2}, 1);
        auto image = window.platform->capture(engine);
        rasterised = window.platform->sprites().rasterised();
        from_disk = window.platform->sprites().read_from_disk();
        EXPECT_TRUE(window.problems.empty());
        return image ? image->pixels : std::vector<sdl::Rgba>{};
    };
    // An empty frame is not equal to anything, so two failed captures cannot pass as the same
    // picture.
    auto same = [](const std::vector<sdl::Rgba>& a, const std::vector<sdl::Rgba>& b) {
        return !a.empty() && a.size() == b.size() &&
               std::memcmp(a.data(), b.data(), a.size() * sizeof(sdl::Rgba)) == 0;
    };
    int rasterised = 0, from_disk = 0;
    const auto first = draw(rasterised, from_disk);
    EXPECT_EQ(rasterised, 2);
    EXPECT_EQ(from_disk, 0);
    const auto again = draw(rasterised, from_disk);
    EXPECT_EQ(rasterised, 0);
    EXPECT_EQ(from_disk, 2);
    EXPECT_TRUE(same(again, first));

    for (const auto& e : fs::directory_iterator(dir)) {
        // Opening for both reading and writing keeps the file's contents; out alone would truncate
        // it. One byte changes and the length stays, so the damage has to be noticed from the
        // contents.
        std::fstream f(e.path(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(40);
        f.put('\x55');
    }
    const auto damaged = draw(rasterised, from_disk);
    // Both files were damaged, so neither counts as read from disk and both pictures are made
    // again, with the same pixels as the first run.
    EXPECT_EQ(rasterised, 2);
    EXPECT_EQ(from_disk, 0);
    EXPECT_TRUE(same(damaged, first));
    fs::remove_all(dir);
}

TEST(SpriteCache, AScenesFirstFrameMakesEachNewPictureOnce) {
    Engine engine;
    HeadlessWindow window(640, 360);
    add_camera(engine);
    // Two users of one picture at one size, one at another size, two more pictures, a
    // collection's and a missing one: made side by side, each once.
    add_sprite(engine, "red", "red.svg", {-4, 0, 0}, {2, 2}, 0);
    add_sprite(engine, "red again", "red.svg", {-1, 0, 0}, {2, 2}, 0);
    add_sprite(engine, "big red", "red.svg", {3, 2, 0}, {4, 4}, 0);
    add_sprite(engine, "blue", "blue.svg", {4, -3, 0}, {1, 1}, 1);
    add_sprite(engine, "named", "green", {-4, -3, 0}, {1, 1}, 1)->collection = "colours.json";
    add_sprite(engine, "lost", "nowhere/lost.svg", {0, 3, 0}, {1, 1}, 1);
    const auto first = window.platform->capture(engine);
    ASSERT_TRUE(first);
    // The four are red at 2 units, shared by two sprites, red at 4 units, blue, and green by way
    // of the collection. The missing picture adds a problem, not a rasterisation.
    EXPECT_EQ(window.platform->sprites().rasterised(), 4);
    // Equal to the count above: all four were made ahead of the drawing, none of them during it.
    EXPECT_EQ(window.platform->sprites().prefetched(), 4);
    EXPECT_EQ(window.problems.size(), 1u);
    EXPECT_TRUE(near(pixel_at(*first, engine, {-1, 0}), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel_at(*first, engine, {4, -3}), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixel_at(*first, engine, {-4, -3}), {0, 192, 0, 255}));
    window.platform->capture(engine);
    EXPECT_EQ(window.platform->sprites().rasterised(), 4) << "nothing is made twice";
    EXPECT_EQ(window.problems.size(), 1u);
}

}  // namespace
}  // namespace rt::test

namespace rt::test {
namespace {

// Opaque pictures are copied without blending: one pixel short of full alpha anywhere, even
// the last one, must keep the blending.
TEST(SpriteCache, OnlyPicturesOpaqueToTheLastPixelAreMarkedOpaque) {
    struct Case {
        const char* what;
        const char* body;
        bool opaque;
    };
    // The viewBox matches the 64 x 64 pixels asked for, so a rect 63 wide leaves one column bare.
    // In the faint case three rects fill the square, and only the corner one has an alpha of about
    // 230 instead of 255.
    const Case cases[] = {
        {"filled", R"(<rect width="64" height="64" fill="#20a040"/>)", true},
        {"the last column bare", R"(<rect width="63" height="64" fill="#20a040"/>)", false},
        {"the last pixel faint",
         R"(<rect width="64" height="63" fill="#20a040"/><rect y="63" width="63" height="1" fill="#20a040"/><rect x="63" y="63" width="1" height="1" fill="#20a040" fill-opacity="0.9"/>)",
         false},
        {"the first pixel see-through",
         R"(<rect x="1" width="63" height="64" fill="#20a040"/><rect y="1" width="1" height="63" fill="#20a040"/>)",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file has the same name in all cases; a new folder and a new platform keep one case
        // from being given another's texture.
        rt_test::TempAssets assets;
        assets.write("p.svg", std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)") +
                                  c.body + "</svg>");
        SdlOptions o;
        o.headless = true;
        o.width = 64;
        o.height = 64;
        o.assets_dir = assets.dir();
        SdlPlatform platform(o);
        SDL_Texture* t = platform.sprites().get("p.svg", 64, 64);
        // A picture that failed to load would come back as the placeholder, and opaque() would
        // then be answering for the wrong texture.
        ASSERT_NE(t, platform.sprites().placeholder());
        EXPECT_EQ(platform.sprites().opaque(t), c.opaque);
    }
}

}  // namespace
}  // namespace rt::test
