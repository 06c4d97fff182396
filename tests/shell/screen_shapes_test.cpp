// Every scene of the game drawn at the window shapes families own: the backdrop reaches every
// edge, so no bar and no bare background shows at any of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "runtime/content/scene_loader.h"
#include "runtime/platform/sdl/sdl_platform.h"
#include "runtime/scene/camera.h"
#include "shell/ui.h"
#include "tests/shell/shell_game.h"

namespace game::testing {
namespace {

struct Shape {
    const char* name;
    int width, height;
};

// Small windows of the real proportions: the picture's shape is what matters, not its size.
constexpr Shape kShapes[] = {
    {"2.4:1", 960, 400}, {"19.5:9", 780, 360}, {"16:10", 640, 400},
    {"4:3", 640, 480},   {"5:4", 600, 480},
};

// A colour no backdrop uses: where it shows, nothing was drawn over the camera's background.
constexpr rt::Color kBare{1, 0, 1, 1};

struct Scene {
    const char* name;
    int scene;             // build index
    int level;             // for the play scene
    const char* overlay;   // a scene file added over it, or null
    const char* popup;     // an object switched on over it, or null
};

constexpr Scene kScenes[] = {
    {"consent", 0, 0, nullptr, nullptr},
    {"menu", 1, 0, nullptr, nullptr},
    {"grownup_gate", 1, 0, nullptr, "grownupgate"},
    {"bathroom", 2, 1, nullptr, nullptr},
    {"toilet", 2, 2, nullptr, nullptr},
    {"kitchen", 2, 3, nullptr, nullptr},
    {"sink", 2, 4, nullptr, nullptr},
    {"oven", 2, 5, nullptr, nullptr},
    {"stove", 2, 6, nullptr, nullptr},
    {"cafe", 2, 7, nullptr, nullptr},
    {"cafe_two", 2, 8, nullptr, nullptr},
    {"pipe", 2, 9, nullptr, nullptr},
    {"sorting", 2, 10, nullptr, nullptr},
    {"advert_card", 2, 1, "ads/adcard.json", nullptr},
};

bool near(rt::sdl::Rgba a, rt::sdl::Rgba b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

rt::sdl::Rgba rgba(const rt::Color& c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255 + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// The outermost rows and columns, pixel by pixel: the first that shows a bar or bare background.
std::string first_undrawn_edge_pixel(const rt::sdl::Image& image) {
    const rt::sdl::Rgba bar = rgba(rt::SdlOptions{}.border), bare = rgba(kBare);
    const int w = image.width, h = image.height;
    auto check = [&](int x, int y) -> std::string {
        const rt::sdl::Rgba c = image.at(x, y);
        if (!near(c, bar) && !near(c, bare)) return {};
        std::ostringstream out;
        out << (near(c, bar) ? "bar colour" : "bare background") << " at (" << x << ", " << y
            << "): " << int(c.r) << " " << int(c.g) << " " << int(c.b);
        return out.str();
    };
    for (int x = 0; x < w; ++x)
        for (int y : {0, h - 1})
            if (std::string found = check(x, y); !found.empty()) return found;
    for (int y = 0; y < h; ++y)
        for (int x : {0, w - 1})
            if (std::string found = check(x, y); !found.empty()) return found;
    return {};
}

class ScreenShapes : public ShellTest, public ::testing::WithParamInterface<Scene> {
protected:
    void open(const Scene& s) {
        game.engine.services().store().set("accept", 1);
        UI::level = s.level;
        game.launch(s.scene);
        if (s.overlay) {
            auto roots = rt::load_scene_file(game.engine.scene(), game.files.source(), s.overlay);
            ASSERT_FALSE(roots.empty()) << s.overlay;
        }
        if (s.popup) {
            rt::GameObject* popup = game.find(s.popup);
            ASSERT_NE(popup, nullptr) << s.popup;
            popup->set_active(true);
        }
        for (int n = 0; n < 3; ++n) game.frame();
        rt::Camera* camera = game.engine.main_camera();
        ASSERT_NE(camera, nullptr);
        camera->background = kBare;
    }
    ShellGame game;
};

TEST_P(ScreenShapes, TheBackdropReachesEveryEdge) {
    const Scene& s = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(s));
    std::vector<std::string> problems;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::string(s.name) + " at " + shape.name);
        rt::SdlOptions options;
        options.headless = true;
        options.width = shape.width;
        options.height = shape.height;
        options.report = [&problems](const std::string& m) { problems.push_back(m); };
        rt::SdlPlatform platform(options);
        const auto image = platform.capture(game.engine);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, shape.width);
        ASSERT_EQ(image->height, shape.height);
        EXPECT_EQ(first_undrawn_edge_pixel(*image), "");
    }
    EXPECT_TRUE(problems.empty()) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ScreenShapes, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
