#include "tests/test_room/test_room_overlay.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "runtime/content/json_file.h"

namespace game::testing {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = TIDY_SOURCE_DIR "/assets";
const fs::path kRoomAssets = TIDY_SOURCE_DIR "/tests/test_room/assets";

// The first object, depth first, for which `is_it` holds.
json* find_object(json& objects, const auto& is_it) {
    for (json& o : objects) {
        if (is_it(o)) return &o;
        if (o.contains("children"))
            if (json* found = find_object(o["children"], is_it)) return found;
    }
    return nullptr;
}

bool has_component(const json& o, const std::string& type) {
    for (const json& c : o.value("components", json::array()))
        if (c.value("type", "") == type) return true;
    return false;
}

void write_json(const fs::path& file, const json& j) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file);
    out << j.dump(1);
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void write_test_room_overlay(const std::string& dir) {
    const fs::path out(dir);
    // The room's own files: its level file and its button's picture.
    fs::copy(kRoomAssets, out, fs::copy_options::recursive);

    // The play scene: the level root included under "levels", and its entry in AllLevels.
    json play = rt::read_json_file((kAssets / "scenes/play.json").string());
    json* levels =
        find_object(play["objects"], [](const json& o) { return o.value("name", "") == "levels"; });
    json* host =
        find_object(play["objects"], [](const json& o) { return has_component(o, "Controller"); });
    if (!levels || !host) throw std::runtime_error("the play scene has no levels or no host");
    (*levels)["children"].push_back({{"include", "levels/11_window.json"}});
    for (json& c : (*host)["components"])
        if (c.value("type", "") == "Controller") c["AllLevels"].push_back("levels/window");
    write_json(out / "scenes/play.json", play);

    // The menu: one level button among the others; the layout places it.
    json menu = rt::read_json_file((kAssets / "scenes/menu.json").string());
    json* grid =
        find_object(menu["objects"], [](const json& o) { return has_component(o, "LevelGrid"); });
    if (!grid) throw std::runtime_error("the menu has no level grid");
    (*grid)["children"].push_back(
        {{"use", "level"}, {"vars", {{"n", kTestRoomLevel}, {"at", {0, 0}}}}});
    write_json(out / "scenes/menu.json", menu);
}

}  // namespace game::testing
