// The colour a scene's window starts with is read from the scene file's own camera, and any
// fault in the file leaves the window at the default colour rather than stopping the start:
// the scene's load is what reports the fault.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/content/scene_background.h"
#include "runtime/scene/camera.h"
#include "tests/content/temp_assets.h"

namespace rt {
namespace {

TEST(SceneBackground, ReadsTheSceneFilesOwnCamera) {
    // Taken from a default Camera rather than written out, so the expectation follows if the
    // default colour changes.
    const Color fallback = Camera{}.background;
    // The scene gives three numbers for this colour; the missing alpha is expected to be 1.
    const Color pink{0.9f, 0.5f, 0.7f, 1};
    struct Case {
        const char* what;
        const char* text;  // the scene file; null: no file at all
        // Nothing and the default colour are different answers: a camera that names no background
        // gives the default colour, while a scene with no camera of its own, or with a fault,
        // gives no value.
        std::optional<Color> expected;
    };
    // In the first case the camera sits in the second object, behind a Sprite, and a later object
    // holds a black one: the search passes over other components and stops at the first camera.
    const Case cases[] = {
        {"the camera's colour",
         R"({"objects": [{"name": "a"},
             {"name": "cam", "components": [{"type": "Sprite"}, {"type": "Camera", "background": [0.9, 0.5, 0.7]}]},
             {"name": "cam2", "components": [{"type": "Camera", "background": [0, 0, 0, 1]}]}]})",
         pink},
        {"a camera without one: its default", R"({"objects": [{"components": [{"type": "Camera"}]}]})",
         fallback},
        {"comments allowed", "// a scene\n{\"objects\": [{\"components\": [{\"type\": \"Camera\"}]}]}",
         fallback},
        {"no camera", R"({"objects": [{"name": "a", "components": [{"type": "Text"}]}]})", std::nullopt},
        {"only an included camera", R"({"objects": [{"include": "scenes/cam.json"}]})", std::nullopt},
        {"no objects", R"({"templates": {}})", std::nullopt},
        {"objects not a list", R"({"objects": {"type": "Camera"}})", std::nullopt},
        {"not an object", R"([1, 2])", std::nullopt},
        {"a colour out of range", R"({"objects": [{"components": [{"type": "Camera", "background": [2, 0, 0]}]}]})",
         std::nullopt},
        {"a colour of words", R"({"objects": [{"components": [{"type": "Camera", "background": "pink"}]}]})",
         std::nullopt},
        {"too few numbers", R"({"objects": [{"components": [{"type": "Camera", "background": [1, 0]}]}]})",
         std::nullopt},
        {"broken JSON", R"({"objects": [{"components": [{"type": "Camera")", std::nullopt},
        {"no file", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so the scene written by one case cannot be found by the
        // case that has no file.
        rt_test::TempAssets assets;
        // The included file exists and does hold a camera, so the include case gets no colour
        // because includes are not followed, not because the file is absent.
        assets.write("scenes/cam.json", R"({"name": "cam", "components": [{"type": "Camera"}]})");
        if (c.text) assets.write("scenes/s.json", c.text);
        const std::optional<Color> got = scene_background({assets.dir(), {}, {}}, "scenes/s.json");
        // This must stop the test on a mismatch: the comparison below reads both optionals after
        // checking only one.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.expected);
        }
    }
}

TEST(SceneBackground, AnOverlayFileComesFirst) {
    rt_test::TempAssets assets, overlay;
    assets.write("s.json", R"({"objects": [{"components": [{"type": "Camera", "background": [0, 0, 1]}]}]})");
    overlay.write("s.json", R"({"objects": [{"components": [{"type": "Camera", "background": [0, 1, 0]}]}]})");
    // Both files are valid and differ in colour, blue in the assets and green in the overlay, so
    // the result shows which one was read.
    const std::optional<Color> got = scene_background({assets.dir(), {}, overlay.dir()}, "s.json");
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace rt
