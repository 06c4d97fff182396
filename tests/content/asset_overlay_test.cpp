// An overlay folder searched before the assets folder: a file it holds replaces the assets' own,
// every other file (an include of a replaced scene too) still comes from the assets folder, and
// an error names the file that was read.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/content/asset_path.h"
#include "runtime/content/content_error.h"
#include "runtime/content/scene_loader.h"
#include "runtime/engine.h"
#include "tests/support/scratch_dir.h"

namespace rt_test {
namespace {

void write(const rt_test::ScratchDir& dir, const std::string& relative, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir.file(relative)).parent_path());
    std::ofstream(dir.file(relative)) << text;
}

TEST(AssetOverlay, AFileInTheOverlayWinsAndTheRestComeFromTheAssets) {
    ScratchDir assets, overlay;
    write(assets, "scenes/s.json",
          R"({"objects": [{"include": "levels/a.json"}, {"include": "levels/b.json"}]})");
    write(assets, "levels/a.json", R"({"object": {"name": "assets_a"}})");
    write(assets, "levels/b.json", R"({"object": {"name": "assets_b"}})");
    write(overlay, "levels/b.json", R"({"object": {"name": "overlay_b"}})");
    write(overlay, "levels/c.json", R"({"object": {"name": "overlay_c"}})");
    rt::Engine engine;
    rt::load_scene_file(engine.scene(), {assets.path().string(), {}, overlay.path().string()},
                        "scenes/s.json");
    EXPECT_NE(engine.scene().find("assets_a"), nullptr);
    EXPECT_NE(engine.scene().find("overlay_b"), nullptr);
    EXPECT_EQ(engine.scene().find("assets_b"), nullptr);

    // The overlay's own scene may include files of either folder.
    write(overlay, "scenes/s.json",
          R"({"objects": [{"include": "levels/a.json"}, {"include": "levels/c.json"}]})");
    rt::Engine again;
    rt::load_scene_file(again.scene(), {assets.path().string(), {}, overlay.path().string()},
                        "scenes/s.json");
    EXPECT_NE(again.scene().find("assets_a"), nullptr);
    EXPECT_NE(again.scene().find("overlay_c"), nullptr);
    EXPECT_EQ(rt::asset_path("a", "", "x.json"), "a/x.json") << "no overlay";
    EXPECT_EQ(rt::asset_path(assets.path().string(), overlay.path().string(), "levels"),
              assets.file("levels"))
        << "only files are taken from the overlay";
}

TEST(AssetOverlay, AFaultInAnOverlayFileNamesThatFile) {
    ScratchDir assets, overlay;
    write(assets, "scenes/s.json", R"({"objects": [{"include": "levels/a.json"}]})");
    write(overlay, "levels/a.json", R"({"object": {"name": "a", "colour": 1}})");
    rt::Engine engine;
    try {
        rt::load_scene_file(engine.scene(), {assets.path().string(), {}, overlay.path().string()},
                            "scenes/s.json");
        FAIL() << "expected a content error";
    } catch (const rt::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(overlay.file("levels/a.json")), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace rt_test
