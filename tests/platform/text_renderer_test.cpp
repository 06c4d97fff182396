// Text: laid out with the game's font at the size it is drawn at; no font, no text.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/media/text.h"
#include "runtime/platform/sdl/text_renderer.h"
#include "tests/platform/render_fixture.h"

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
    o.report = [&](const std::string& m) { problems.push_back(m); };
    SdlPlatform platform(o);
    Engine engine;
    add_camera(engine);
    GameObject* label = engine.scene().create("label");
    label->add<Text>()->text = "Hello";
    for (int i = 0; i < 3; ++i) {
        auto image = platform.capture(engine);
        ASSERT_TRUE(image);
        EXPECT_TRUE(std::all_of(image->pixels.begin() + image->width * 40,
                                image->pixels.begin() + image->width * 140,
                                [](sdl::Rgba p) { return near(p, rgba(kBackground)); }));
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("/no/such/font.ttf"), std::string::npos);
}

TEST(TextRenderer, TextIsLaidOutAtTheSizeItIsDrawnAt) {
    HeadlessWindow window(640, 360);
    sdl::TextRenderer& text = window.platform->text();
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
    EXPECT_EQ(text.get("", 20, 0, sdl::TextAlign::Center).texture, nullptr);
    EXPECT_EQ(text.get("Tidy", 0.2f, 0, sdl::TextAlign::Center).texture, nullptr);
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
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(text.get(eight_mb, 40, 300, sdl::TextAlign::Center).texture, nullptr);
        EXPECT_EQ(text.get(words, 40, 0, sdl::TextAlign::Center).texture, nullptr);
    }
    // Under the length limit, but without a blank to wrap at and at the largest size.
    const std::string unbroken(4000, 'W');
    EXPECT_EQ(text.get(unbroken, 500, 200, sdl::TextAlign::Center).texture, nullptr);
    ASSERT_EQ(problems.size(), 2u) << "one message for the length, one for the area";
    for (const std::string& p : problems) EXPECT_LT(p.size(), 300u) << p.substr(0, 300);
    EXPECT_NE(problems[0].find("longer than the 4096 drawn"), std::string::npos) << problems[0];
    EXPECT_NE(text.get("Tidy the room", 40, 0, sdl::TextAlign::Center).texture, nullptr);
}

}  // namespace
}  // namespace rt::test
