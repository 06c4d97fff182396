// Text: laid out with the game's font at the size it is drawn at; no font, no text.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "runtime/media/text.h"
#include "runtime/platform/sdl/text_renderer.h"
#include "tests/platform/render_fixture.h"
#include "tests/support/scratch_dir.h"

namespace rt::test {
namespace {

TEST(TextRenderer, MissingFontDrawsNoTextAndIsToldOnce) {
    SdlOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 180;
    o.assets_dir = render_fixtures();
    o.font_path = "/no/such/font.ttf";
    std::vector<std::string> problems;
    // The callback holds problems by reference, and the platform is declared after it, so the
    // platform is destroyed first and a late report still finds the vector.
    o.report = [&](const std::string& m) { problems.push_back(m); };
    SdlPlatform platform(o);
    Engine engine;
    add_camera(engine);
    GameObject* label = engine.scene().create("label");
    label->add<Text>()->text = "Hello";
    for (int i = 0; i < 3; ++i) {
        auto image = platform.capture(engine);
        ASSERT_TRUE(image);
        // Pixels lie row by row, so this range is rows 40 to 139 of the 180: the middle band,
        // where one pixel off the background colour fails.
        EXPECT_TRUE(std::all_of(image->pixels.begin() + image->width * 40,
                                image->pixels.begin() + image->width * 140,
                                [](sdl::Rgba p) { return near(p, rgba(kBackground)); }));
    }
    // Three captures, one message. The size is asserted because the next line reads the first
    // entry.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("/no/such/font.ttf"), std::string::npos);
}

TEST(TextRenderer, TextIsLaidOutAtTheSizeItIsDrawnAt) {
    HeadlessWindow window(640, 360);
    sdl::TextRenderer& text = window.platform->text();
    // The third argument is the wrap width, and 0 keeps the text on one line. From 20 to 80 the
    // size grows four times, and so should the width, give or take 0.3 of the small one.
    const sdl::TextTexture small = text.get("Tidy", 20, 0, sdl::TextAlign::Center);
    const sdl::TextTexture large = text.get("Tidy", 80, 0, sdl::TextAlign::Center);
    ASSERT_TRUE(small.texture && large.texture);
    EXPECT_NEAR(large.width, small.width * 4, small.width * 0.3);
    EXPECT_NEAR(large.height, 80, 8);  // one line: about the line height asked for
    // Wrapped at four fifths of the line's width: two lines.
    const sdl::TextTexture one = text.get("Tidy the room", 40, 0, sdl::TextAlign::Left);
    const sdl::TextTexture two =
        text.get("Tidy the room", 40, one.width * 0.8f, sdl::TextAlign::Left);
    ASSERT_TRUE(one.texture && two.texture);
    EXPECT_NEAR(two.height, 2 * one.height, one.height * 0.3);
    EXPECT_LT(two.width, one.width);
    const int made = text.rendered();
    text.get("Tidy", 20, 0, sdl::TextAlign::Center);
    EXPECT_EQ(text.rendered(), made);  // cached
    // A text that is empty or far too small gives a result with a null texture, which a caller has
    // to expect.
    EXPECT_EQ(text.get("", 20, 0, sdl::TextAlign::Center).texture, nullptr);
    EXPECT_EQ(text.get("Tidy", 0.2f, 0, sdl::TextAlign::Center).texture, nullptr);
}

TEST(TextRenderer, TextsKeptOnDiskDrawTheSameWithoutOpeningAFont) {
    rt_test::ScratchDir scratch;
    const std::filesystem::path dir = scratch.path() / "cache";
    struct Run {
        std::vector<sdl::Rgba> pixels;
        int rendered, from_disk, fonts;
    };
    auto draw = [&] {
        Engine engine;
        HeadlessWindow window(640, 360);
        window.platform->text().set_disk_cache(dir.string());
        add_camera(engine);
        Text* label = engine.scene().create("label")->add<Text>();
        label->text = "Tidy the room, then the next one";
        label->wrap_width = 6;
        auto image = window.platform->capture(engine);
        const sdl::TextRenderer& text = window.platform->text();
        return Run{image ? image->pixels : std::vector<sdl::Rgba>{}, text.rendered(),
                   text.read_from_disk(), text.fonts_opened()};
    };
    const Run first = draw();
    EXPECT_EQ(first.rendered, 1);
    EXPECT_EQ(first.from_disk, 0);
    const Run again = draw();
    EXPECT_EQ(again.rendered, 0);
    EXPECT_EQ(again.from_disk, 1);
    EXPECT_EQ(again.fonts, 0) << "neither the text nor the line distance needs the font";
    EXPECT_TRUE(!first.pixels.empty() && again.pixels == first.pixels);

    // Damaged files are made again.
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::fstream f(e.path(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(33);
        f.put('\x55');
    }
    const Run damaged = draw();
    EXPECT_EQ(damaged.rendered, 1);
    EXPECT_EQ(damaged.from_disk, 0);
    EXPECT_TRUE(damaged.pixels == first.pixels);
    std::filesystem::remove_all(dir);
}

// A scene's first texts are made on a thread of their own; they must draw exactly as texts made
// by the draws themselves, whatever their layout, and one text drawn twice is made once.
TEST(TextRenderer, TextsMadeAheadOnTheirOwnThreadDrawAsTheDrawsMakeThem) {
    struct Label {
        const char* text;
        float wrap;
        const char* align;
        Vec3 at;
    };
    const Label labels[] = {
        {"Tidy", 0, "center", {0, 1.5f, 0}},
        {"Tidy the room, then the next one", 3, "left", {-4, 0, 0}},
        {"Tidy the room, then the next one", 3, "right", {4, 0, 0}},
        {"Tidy", 0, "center", {0, -1.5f, 0}},  // the first one again
    };
    auto add_labels = [&](Engine& engine) {
        for (const Label& l : labels) {
            GameObject* o = engine.scene().create("label");
            o->set_local_position(l.at);
            Text* t = o->add<Text>();
            t->text = l.text;
            t->wrap_width = l.wrap;
            t->align = l.align;
        }
    };
    // Ahead: the labels are there for the scene's first frame.
    Engine ahead_engine;
    HeadlessWindow ahead(640, 360);
    add_camera(ahead_engine);
    add_labels(ahead_engine);
    auto made_ahead = ahead.platform->capture(ahead_engine);
    // By the draws: the labels come after the first frame, so nothing makes them ahead.
    Engine drawn_engine;
    HeadlessWindow drawn(640, 360);
    add_camera(drawn_engine);
    ASSERT_TRUE(drawn.platform->capture(drawn_engine));
    add_labels(drawn_engine);
    auto made_by_draws = drawn.platform->capture(drawn_engine);

    ASSERT_TRUE(made_ahead && made_by_draws);
    EXPECT_EQ(ahead.platform->text().prefetched(), 3);
    EXPECT_EQ(ahead.platform->text().rendered(), 3);
    EXPECT_EQ(drawn.platform->text().prefetched(), 0);
    EXPECT_EQ(drawn.platform->text().rendered(), 3);
    EXPECT_TRUE(made_ahead->pixels == made_by_draws->pixels);
    EXPECT_NE(std::count(made_ahead->pixels.begin(), made_ahead->pixels.end(),
                         made_ahead->pixels.front()),
              static_cast<long>(made_ahead->pixels.size()))
        << "no text was drawn";
}

// The kept texts are keyed by the font file's path, size and time, so a start that finds them
// all never reads the font (its bytes stand in for a file a start would otherwise read and
// hash); a font edited in place has a new time, and its texts are made again.
TEST(TextRenderer, KeptTextsNeverReadTheFontFileUntilItChanges) {
    rt_test::ScratchDir scratch;
    const std::string font = scratch.file("font.ttf");
    std::filesystem::copy_file(SdlOptions{}.font_path, font);
    const auto font_time = std::filesystem::last_write_time(font);
    const auto font_size = std::filesystem::file_size(font);
    auto draw = [&] {
        SdlOptions o;
        o.headless = true;
        o.width = 320;
        o.height = 180;
        o.assets_dir = render_fixtures();
        o.font_path = font;
        o.text_cache_dir = scratch.file("cache");
        o.report = [](const std::string&) {};
        SdlPlatform platform(o);
        const sdl::TextTexture t = platform.text().get("Tidy", 30, 0, sdl::TextAlign::Center);
        return std::make_pair(t.texture != nullptr, platform.text().read_from_disk());
    };
    ASSERT_EQ(draw(), std::make_pair(true, 0));
    // Zeros in place of the font, the same size and time: nothing could be made from them.
    std::ofstream(font, std::ios::binary | std::ios::trunc) << std::string(font_size, '\0');
    std::filesystem::last_write_time(font, font_time);
    EXPECT_EQ(draw(), std::make_pair(true, 1)) << "the kept text, the font unread";
    std::filesystem::last_write_time(font, font_time + std::chrono::seconds(5));
    EXPECT_EQ(draw(), std::make_pair(false, 0)) << "a changed font: made again, and it is broken";
}

}  // namespace
}  // namespace rt::test

namespace rt::test {
namespace {

// Texts a script sets while the game runs never pass the loader's limit: the renderer keeps
// its own, and says so once in a short message.
TEST(TextRenderer, HugeTextsAreNotDrawnAndToldShortOnce) {
    SdlOptions o;
    o.headless = true;
    o.width = 640;
    o.height = 360;
    o.assets_dir = render_fixtures();
    std::vector<std::string> problems;
    o.report = [&](const std::string& m) { problems.push_back(m); };
    SdlPlatform platform(o);
    sdl::TextRenderer& text = platform.text();
    const std::string eight_mb(8u << 20, 'w');
    const std::string words = [] {
        std::string s;
        for (int i = 0; i < 100000; ++i) s += "tidy ";
        return s;
    }();
    // 8,388,608 characters without a blank and 500,000 with blanks both break the length limit.
    // The second turn asks again, so four refusals must share one message.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(text.get(eight_mb, 40, 300, sdl::TextAlign::Center).texture, nullptr);
        EXPECT_EQ(text.get(words, 40, 0, sdl::TextAlign::Center).texture, nullptr);
    }
    // Under the length limit, but without a blank to wrap at and at the largest size.
    const std::string unbroken(4000, 'W');
    // 4000 characters pass the limit of 4096, so this refusal comes from the area and brings the
    // second message.
    EXPECT_EQ(text.get(unbroken, 500, 200, sdl::TextAlign::Center).texture, nullptr);
    ASSERT_EQ(problems.size(), 2u) << "one message for the length, one for the area";
    for (const std::string& p : problems) EXPECT_LT(p.size(), 300u) << p.substr(0, 300);
    EXPECT_NE(problems[0].find("longer than the 4096 drawn"), std::string::npos) << problems[0];
    EXPECT_NE(text.get("Tidy the room", 40, 0, sdl::TextAlign::Center).texture, nullptr);
}

}  // namespace
}  // namespace rt::test
