/*
 * Builds a small scene in a live engine, dumps its state as JSON and checks the values by object
 * path and field name. One test looks at the dump in memory, the other writes it to disk and
 * parses it back.
 */
#include "runtime/content/state_dump.h"

#include <fstream>

#include <gtest/gtest.h>

#include "runtime/content/scene_loader.h"
#include "runtime/engine.h"
#include "tests/content/content_probe.h"
#include "tests/support/scratch_dir.h"

namespace rt_test {
namespace {

using nlohmann::json;

// Returns a pointer into the dump, so the dump must outlive it; null when no object has that path.
// A const json may not be indexed by a missing key, so the dump needs its objects list and each
// object a path.
const json* find_object(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

TEST(StateDump, ObjectsComponentsPrivateAndClassWideFields) {
    rt::Engine engine;
    rt::GameObject* room = engine.scene().create("room");
    room->set_local_position({1, 2, 0});
    rt::GameObject* tub = engine.scene().create("tub", room);
    tub->set_local_position({3, 0, 0});
    tub->set_tag("bath");
    auto* probe = tub->add<ContentProbe>();
    probe->count = 4;
    probe->target = rt::ObjectHandle(room);
    probe->set_secret(11);
    probe->light = Light::Bright;
    // A static member outlives this engine, so the test sets it to 5 again at its end.
    ContentProbe::shared = 23;
    // Switching off the parent leaves the child's own switch on, which is what tells active_self
    // from active below.
    room->set_active(false);
    engine.step(0.5);

    const json dump = rt::dump_state(engine);
    // No scene was loaded here, the objects were made by hand, and the index shows that as -1.
    EXPECT_EQ(dump["scene"], -1);
    EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 0.5);

    const json* r = find_object(dump, "room");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ((*r)["children"], json::array({"tub"}));

    const json* t = find_object(dump, "room/tub");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ((*t)["tag"], "bath");
    EXPECT_EQ((*t)["active_self"], true);
    EXPECT_EQ((*t)["active"], false) << "its parent is off";
    EXPECT_EQ((*t)["local_position"], json::array({3.0, 0.0, 0.0}));
    // The world position adds the parent's: (1, 2, 0) + (3, 0, 0) = (4, 2, 0).
    EXPECT_EQ((*t)["position"], json::array({4.0, 2.0, 0.0}));

    ASSERT_EQ((*t)["components"].size(), 1u);
    const json& c = (*t)["components"][0];
    EXPECT_EQ(c["type"], "ContentProbe");
    EXPECT_EQ(c["fields"]["count"], 4);
    EXPECT_EQ(c["fields"]["secret"], 11) << "private fields are in the dump";
    // The handle appears as text naming its object, not as a nested copy of it.
    EXPECT_EQ(c["fields"]["target"], "room");
    EXPECT_EQ(c["fields"]["light"], "Bright") << "an enumeration shows its value name";
    EXPECT_FALSE(c["fields"].contains("shared")) << "class-wide fields are dumped once, apart";
    EXPECT_EQ(dump["statics"]["ContentProbe"]["shared"], 23);
    ContentProbe::shared = 5;
}

TEST(StateDump, WritesTheFileAndReportsAnUnwritablePath) {
    rt::Engine engine;
    engine.scene().create("only");
    rt_test::ScratchDir scratch;
    const std::string path = scratch.file("state.json");
    ASSERT_TRUE(rt::write_state_dump(engine, path));
    std::ifstream in(path);
    const json back = json::parse(in);
    EXPECT_EQ(back["objects"][0]["name"], "only");
    // The folders on the way do not exist, and the failure comes back as false instead of an
    // exception.
    EXPECT_FALSE(rt::write_state_dump(engine, scratch.file("no/such/dir/dump.json")));
}

}  // namespace
}  // namespace rt_test
