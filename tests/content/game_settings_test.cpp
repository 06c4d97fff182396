/*
 * Feeds short JSON texts through the JSON reader and the settings reader together, then checks the
 * resulting fields or the error thrown. Good input is compared with a default-constructed settings
 * object or with literal values, bad input with the file, key and problem carried by the
 * exception. The last two tests go through the loader that takes an assets folder instead of a
 * text.
 */
#include "runtime/content/game_settings.h"

#include <gtest/gtest.h>

#include "runtime/content/content_error.h"
#include "runtime/content/json_file.h"

namespace rt {
namespace {

// The assets folder given here matters only to values worked out from it: its parent, /games/tidy,
// is where the default privacy page is expected.
GameSettings parse(const std::string& text) {
    return game_settings_from_json(parse_json_text(text, "game.json"), "game.json",
                                   "/games/tidy/assets");
}

TEST(GameSettings, MissingKeysTakeDefaultsAndCommentsAreAllowed) {
    const GameSettings s = parse("// only the title\n{\"window_title\": \"Clean!\"}");
    const GameSettings d;
    EXPECT_EQ(s.window_title, "Clean!");
    EXPECT_EQ(s.app_identifier, d.app_identifier);
    EXPECT_EQ(s.scenes, d.scenes);
    EXPECT_EQ(s.font, "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf");
    EXPECT_EQ(s.privacy_link, "file:///games/tidy/docs/privacy.md")
        << "the default page is found beside the assets folder";
}

TEST(GameSettings, PrivacyLinkWithASchemeIsKeptAsWritten) {
    EXPECT_EQ(parse(R"({"privacy_link": "https://example.org/privacy"})").privacy_link,
              "https://example.org/privacy");
    EXPECT_EQ(parse(R"({"privacy_link": "/srv/p.html"})").privacy_link, "file:///srv/p.html");
    // The space must come out as %20, since a URL cannot hold a raw one.
    EXPECT_EQ(parse(R"({"privacy_link": "/srv/our games/p.html"})").privacy_link,
              "file:///srv/our%20games/p.html");
}

TEST(GameSettings, TheCacheBudgetIsInMegabytesAndZeroKeepsNothing) {
    EXPECT_EQ(GameSettings().cache_megabytes, 32);
    EXPECT_EQ(parse(R"({"cache_megabytes": 0})").cache_megabytes, 0);
    // Both ends of the range are accepted: 0 and 4096 pass here, while -1 and 4097 are refused in
    // the fault table below.
    EXPECT_EQ(parse(R"({"cache_megabytes": 4096})").cache_megabytes, 4096);
}

TEST(GameSettings, ScenesByBuildIndex) {
    EXPECT_EQ(parse(R"({"scenes": ["a.json", "b.json"]})").scenes,
              (std::vector<std::string>{"a.json", "b.json"}));
}

TEST(GameSettings, FaultsNameTheFileAndTheKey) {
    struct Case {
        const char* text;
        const char* key;
        const char* problem;
    } cases[] = {
        {R"({"store_url": "x"})", "store_url", "unknown setting"},
        {R"({"window_title": 3})", "window_title", "expected a text"},
        {R"({"scenes": []})", "scenes", "expected a list of scene files"},
        {R"({"scenes": ["a.json", 2]})", "scenes", "expected a scene file name"},
        {R"([1, 2])", "", "expected a JSON object"},
        {R"({"cache_megabytes": -1})", "cache_megabytes", "from 0 to 4096"},
        {R"({"cache_megabytes": 4097})", "cache_megabytes", "from 0 to 4096"},
        {R"({"cache_megabytes": 1.5})", "cache_megabytes", "a whole number of megabytes"},
        {R"({"cache_megabytes": "32"})", "cache_megabytes", "a whole number of megabytes"},
    };
    for (const Case& c : cases) {
        try {
            // Reaching the next line means nothing was thrown. ADD_FAILURE records that without
            // leaving the loop, so the remaining cases still run.
            parse(c.text);
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file, "game.json") << c.text;
            // The key is empty when the whole document has the wrong shape, because no single
            // setting is at fault.
            EXPECT_EQ(e.field, c.key) << c.text;
            // A part of the problem text is enough, so the wording around it may change.
            EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(GameSettings, AMissingFileIsAContentError) {
    EXPECT_THROW(load_game_settings("/nonexistent/assets"), ContentError);
}

TEST(GameSettings, TheShippedSettingsLoad) {
    const GameSettings s = load_game_settings(TIDY_SOURCE_DIR "/assets");
    EXPECT_EQ(s.scenes.size(), 3u);
}

}  // namespace
}  // namespace rt
