// The advert set-up as scene files author it: the banner position and the game's genre by value
// name, the genre's name copied class-wide on the first start.
#include <gtest/gtest.h>

#include "runtime/content/content_error.h"
#include "runtime/content/scene_loader.h"
#include "runtime/content/state_dump.h"
#include "runtime/engine.h"
#include "shell/my_ads.h"
#include "tests/shell/shell_game.h"

namespace game::testing {
namespace {

// The macro and the literal join at compile time into one folder; scene names are looked up below
// it.
const rt::SceneFileSource kFixtures{TIDY_TEST_FIXTURES "/shell", {}};

// A bare engine is enough here, but the base class is still needed: the genre is copied class-wide
// on the first start, and one test's copy would otherwise reach the next.
class MyAdsFields : public ShellTest {
protected:
    rt::Engine engine;
};

TEST_F(MyAdsFields, TheEnumerationsAreAuthoredAndDumpedByValueName) {
    rt::load_scene_file(engine.scene(), kFixtures, "scenes/ads_by_name.json");
    auto* ads = engine.scene().find("ads")->get<MyAds>();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->BannerPosition, AMPosition::Bottom);
    EXPECT_EQ(ads->GameGenre, GameType::Game3D);
    // The class-wide copy is made when the component starts, so a frame has to run before the
    // dump.
    engine.step(1.0 / 60);

    const nlohmann::json dump = rt::dump_state(engine);
    // Counts on the advert object coming first in the scene, with its set-up as the first
    // component.
    const nlohmann::json& fields = dump["objects"][0]["components"][0]["fields"];
    EXPECT_EQ(fields["BannerPosition"], "Bottom");
    EXPECT_EQ(fields["GameGenre"], "Game3D");
    EXPECT_EQ(dump["statics"]["MyAds"]["GameGenreLoc"], "Game3D");
    EXPECT_EQ(dump["statics"]["MyAds"]["BannerPosLoc"], "Top") << "the banner hook is fixed";
}

TEST_F(MyAdsFields, AnUnknownValueNameIsAContentErrorNamingTheField) {
    // Caught by hand because the error's file, object, field and problem are each checked.
    try {
        rt::load_scene_file(engine.scene(), kFixtures, "scenes/ads_unknown_genre.json");
        FAIL() << "an unknown genre loaded";
    } catch (const rt::ContentError& e) {
        EXPECT_TRUE(e.file.ends_with("ads_unknown_genre.json")) << e.what();
        EXPECT_EQ(e.object, "ads");
        EXPECT_EQ(e.field, "MyAds.GameGenre");
        EXPECT_EQ(e.problem, "expected \"Game3D\" or \"Game2D\", got \"Game4D\"");
    }
}

}  // namespace
}  // namespace game::testing
