// The house advert on the game's play scene, drawn for real: it covers the paused game after a
// finished level and one tap on its close button lets the game go on.
#include <filesystem>

#include <gtest/gtest.h>

#include "runtime/content/scene_loader.h"
#include "runtime/platform/sdl/sdl_platform.h"
#include "runtime/scene/camera.h"
#include "shell/controller.h"
#include "shell/house_ad_service.h"
#include "tests/shell/shell_game.h"
#include "tests/support/scratch_dir.h"

namespace game::testing {
namespace {

class AdCardTest : public ShellTest {
protected:
    AdCardTest() {
        rt::SdlOptions options;
        options.headless = true;
        options.report = [this](const std::string& m) { problems.push_back(m); };
        platform = std::make_unique<rt::SdlPlatform>(options);

        // As the app builds it: the card comes from its own scene file.
        const rt::SceneFileSource& source = game.files.source();
        auto card = std::make_unique<HouseAdService>(game.engine, [&source](rt::Engine& e) {
            auto roots = rt::load_scene_file(e.scene(), source, "ads/adcard.json");
            return roots.empty() ? nullptr : roots.front();
        });
        house = card.get();
        house->set_pacing(CardPacing({.skip_first_room = false, .min_gap_seconds = 0}));
        game.engine.services().set_ads(std::move(card));
        game.engine.services().store().set("accept", 1);
        game.launch(0);  // the advert set-up lives in the first scenes
        game.frame();
        game.frame();
        rt::call_named(game.find("ui"), "myselect", rt::Arg{0});
        game.frame();
        game.frame();
    }

    // Whether the pixel at a world point shows the bare camera background.
    bool bare_background(const rt::sdl::Image& image, rt::Vec3 world) {
        rt::Camera* camera = game.engine.main_camera();
        const rt::Vec2 p = camera->world_to_screen(world, game.engine.input().screen_size());
        const rt::sdl::Rgba c = image.at(static_cast<int>(p.x), static_cast<int>(p.y));
        auto channel = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
        return std::abs(c.r - channel(camera->background.r)) <= 3 &&
               std::abs(c.g - channel(camera->background.g)) <= 3 &&
               std::abs(c.b - channel(camera->background.b)) <= 3;
    }

    ShellGame game;
    std::unique_ptr<rt::SdlPlatform> platform;
    HouseAdService* house = nullptr;
    std::vector<std::string> problems;
};

TEST_F(AdCardTest, TheCardCoversThePausedGameAndOneTapClosesIt) {
    ASSERT_EQ(game.engine.scene_index(), 2);
    ASSERT_TRUE(house->initialized());
    const std::vector<rt::Vec3> corners = {
        {-8.5f, 4.6f, 0}, {8.5f, 4.6f, 0}, {-8.5f, -4.6f, 0}, {8.5f, -4.6f, 0}, {0, 0, 0}};
    auto before = platform->capture(game.engine);
    ASSERT_TRUE(before);
    for (const rt::Vec3& at : corners) ASSERT_TRUE(bare_background(*before, at));

    Controller::instance->nextbtn();
    for (int n = 0; n < 240 && !house->showing(); ++n) game.frame();
    ASSERT_TRUE(house->showing());
    EXPECT_EQ(game.engine.clock().time_scale(), 0) << "the game waits under the card";
    auto shown = platform->capture(game.engine);
    ASSERT_TRUE(shown);
    for (const rt::Vec3& at : corners)
        EXPECT_FALSE(bare_background(*shown, at)) << "uncovered at " << at.x << ", " << at.y;
    rt_test::ScratchDir scratch;
    const std::string picture = scratch.file("adcard.png");
    EXPECT_TRUE(platform->save_screenshot(game.engine, picture)) << picture;
    EXPECT_TRUE(problems.empty()) << problems.front();

    rt::GameObject* next = game.find("next");
    const float held_at = next->position().y;
    for (int n = 0; n < 30; ++n) game.frame();  // game seconds stand still: count frames
    EXPECT_EQ(next->position().y, held_at) << "Next does not fall while the card shows";

    game.tap("adclose");
    EXPECT_FALSE(house->showing());
    EXPECT_EQ(game.find("adcard"), nullptr);
    EXPECT_EQ(game.engine.clock().time_scale(), 1);
    EXPECT_EQ(game.engine.events().count("advert", "card-close"), 1);
    game.run_for(1);
    EXPECT_NEAR(next->position().y, Controller::kNextLandingY, 1e-3) << "the game went on";
}

}  // namespace
}  // namespace game::testing
