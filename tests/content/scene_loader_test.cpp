/*
 * Loads scene files from the fixture folders and checks the objects that come out, then the faults
 * that must stop a load. Each SceneLoaderTest loads the good scene into its own engine and looks
 * at one side of it, such as names, references or waking. The bad scenes are rows of ErrorCase run
 * through one parameterised test, which compares the error and then looks for leftovers in the
 * scene. Both rely on the static count in ContentProbe, which has to be zeroed before a load. The
 * last test resolves object paths on a tree built in code.
 */
#include "runtime/content/scene_loader.h"

#include <gtest/gtest.h>

#include "runtime/content/content_error.h"
#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"
#include "tests/content/content_probe.h"

namespace rt_test {
namespace {

using rt::ContentError;
using rt::GameObject;

// The second part gives values for variables in the scene files. This one is seen again as the
// label of the "hidden" object.
rt::SceneFileSource good_source() {
    return {fixture("good"), {{"game.privacy_link", "file:///privacy.md"}}};
}

class SceneLoaderTest : public ::testing::Test {
protected:
    // The count is static and outlives a test, so what earlier tests woke would be added to it.
    void SetUp() override { ContentProbe::awakes = 0; }
    rt::Engine engine;
    // Refers into `engine` and so has to be declared after it, since members are built in the
    // order they are declared.
    rt::Scene& scene = engine.scene();
};

TEST_F(SceneLoaderTest, RepeatAndTemplateUseMakeNamedObjectsWithSubstitutedFields) {
    rt::load_scene_file(scene, good_source(), "scenes/good.json");
    GameObject* sounds = scene.find("sounds");
    ASSERT_NE(sounds, nullptr);
    // Three objects come from the repeat and "lastsound" is the fourth. The count is asserted
    // first because the loop below uses each child without checking it.
    ASSERT_EQ(sounds->child_count(), 4);
    const char* names[] = {"sound1", "sound2", "sound3", "lastsound"};
    const int counts[] = {1, 2, 3, 9};
    for (int i = 0; i < 4; ++i) {
        GameObject* s = sounds->child(i);
        EXPECT_EQ(s->name(), names[i]);
        auto* probe = s->get<ContentProbe>();
        ASSERT_NE(probe, nullptr) << names[i];
        EXPECT_EQ(probe->count, counts[i]) << "a whole-string variable keeps its number";
    }
    // A variable inside a longer string is put in as text, unlike the count above, which stays a
    // number.
    EXPECT_EQ(sounds->child(1)->get<ContentProbe>()->label, "cue 2 of 3");
    EXPECT_EQ(sounds->child(0)->tag(), "cue");
    EXPECT_EQ(sounds->child(3)->tag(), "last") << "an override replaces the template's key";
    // Four sounds use the template, but the last one replaced its tag, so three are left with
    // "cue".
    EXPECT_EQ(scene.find_all_with_tag("cue").size(), 3u);
}

TEST_F(SceneLoaderTest, IncludeTakesOverridesAndReferencesResolveAfterTheWholeTree) {
    rt::load_scene_file(scene, good_source(), "scenes/good.json");
    GameObject* room = scene.find("room");
    ASSERT_NE(room, nullptr) << "the include's \"active\": true overrides the level file";
    EXPECT_FLOAT_EQ(room->local_position().x, 1);
    EXPECT_FLOAT_EQ(room->local_position().y, 2);
    // Two numbers of position leave z at 0, whereas two numbers of scale leave it at 1, as checked
    // below.
    EXPECT_FLOAT_EQ(room->local_position().z, 0);

    GameObject* dirt2 = scene.find_path("room/dirt2");
    ASSERT_NE(dirt2, nullptr);
    EXPECT_EQ(dirt2->local_scale().z, 1) << "two numbers of scale leave z at 1";
    EXPECT_FLOAT_EQ(dirt2->local_scale().x, 0.5f);
    EXPECT_FLOAT_EQ(dirt2->local_euler().z, 30);

    auto* manager = scene.find_path("room/manager")->get<ContentProbe>();
    GameObject* duster = scene.find_path("room/duster");
    // Handles are compared by the object they lead to, so a path that resolved to another object
    // of the same name would fail.
    EXPECT_EQ(manager->target.get(), duster);
    ASSERT_EQ(manager->targets.size(), 3u);
    EXPECT_EQ(manager->targets[0].get(), scene.find_path("room/dirt1"));
    EXPECT_EQ(manager->targets[1].get(), dirt2);
    // A reference made inside the included room can reach an object outside it, here one made by
    // the repeat.
    EXPECT_EQ(manager->targets[2].get(), scene.find_path("sounds/sound2"));
    // A component handle leads to the component on the named object, not to the object itself.
    EXPECT_EQ(manager->sprite.get(), duster->get<rt::SpriteRenderer>());
    EXPECT_EQ(duster->get<rt::SpriteRenderer>()->order, 3);

    auto* collider = duster->get<rt::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->enabled()) << "\"enabled\" works on any component";
    EXPECT_TRUE(collider->trigger);
}

TEST_F(SceneLoaderTest, ScriptsWakeOnlyOnActiveObjectsAndOnlyOnceTheFileIsRead) {
    rt::load_scene_file(scene, good_source(), "scenes/good.json");
    // The camera's, four sounds' and the manager's wake; the inactive "hidden" one's does not.
    EXPECT_EQ(ContentProbe::awakes, 6);
    // The object is inactive, hence find_any here rather than find.
    GameObject* hidden = scene.find_any("hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->active_self());
    EXPECT_FALSE(hidden->get<ContentProbe>()->awoken());
    EXPECT_EQ(hidden->get<ContentProbe>()->label, "file:///privacy.md")
        << "game settings are substituted in every file";
}

TEST_F(SceneLoaderTest, ReferencesSeeObjectsCreatedLaterInTheFile) {
    // The camera comes first and names "hidden", the last object of the file.
    rt::load_scene_file(scene, good_source(), "scenes/good.json");
    auto* probe = scene.find("Main Camera")->get<ContentProbe>();
    EXPECT_EQ(probe->target.get(), scene.find_any("hidden"));
}

TEST_F(SceneLoaderTest, EnumerationFieldsAreAuthoredByValueName) {
    rt::load_scene_file(scene, good_source(), "scenes/good.json");
    EXPECT_EQ(scene.find("Main Camera")->get<ContentProbe>()->light, Light::Dim);
    EXPECT_EQ(scene.find_any("hidden")->get<ContentProbe>()->light, Light::Off)
        << "an enumeration left out keeps its default";
    // The field description reads the value from a component it is handed, and gives an
    // enumeration as its name rather than its number.
    const rt::FieldInfo* light = ContentProbe::static_info().field("light");
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->read(scene.find("Main Camera")->get<ContentProbe>()), "Dim");
}

// `file` is relative to the error fixtures. `object` is the path from the root, and `field` is
// either a key of the object or a component type and its field, as in "ContentProbe.count". Both
// are empty when the fault belongs to the file as a whole.
struct ErrorCase {
    const char* file;
    const char* error_file;  // the end of the file the message names
    const char* object;
    const char* field;
    const char* problem;  // a part of what is wrong
};

class SceneLoaderErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SceneLoaderErrors, StopWithOneMessageAndLeaveNothingBehind) {
    const ErrorCase& c = GetParam();
    rt::Engine engine;
    rt::Scene& scene = engine.scene();
    // An object from before the load shows that a failed load removes its own objects and no
    // others.
    GameObject* before = scene.create("already here");
    ContentProbe::awakes = 0;
    try {
        rt::load_scene_file(scene, {fixture("errors"), {}}, c.file);
        FAIL() << c.file << " loaded without an error";
    } catch (const ContentError& e) {
        const std::string message = e.what();
        // Only the end is compared, because the error's file begins with the fixture folder. For
        // bad JSON it also carries the place in the text, as in "bad_json.json:4:28".
        EXPECT_TRUE(e.file.ends_with(c.error_file)) << message;
        EXPECT_EQ(e.object, c.object) << message;
        EXPECT_EQ(e.field, c.field) << message;
        EXPECT_NE(e.problem.find(c.problem), std::string::npos) << message;
        // The message has to begin with the file.
        EXPECT_EQ(message.find(e.file), 0u);
    }
    EXPECT_EQ(ContentProbe::awakes, 0) << "no script may wake in a failed load";
    ASSERT_EQ(scene.objects().size(), 1u) << "only what was there before the load is left";
    // The same object has to survive, not a new one of the same name.
    EXPECT_EQ(scene.objects()[0].get(), before);
    EXPECT_TRUE(scene.scripts().empty());
    // The batch is closed again: a new component wakes at once.
    before->add<ContentProbe>();
    EXPECT_EQ(ContentProbe::awakes, 1);
}

// The file named is the one holding the fault. A bad position inside an include is blamed on
// levels/broken.json, yet the object path "level/tub" still starts at the scene's root. A missing
// include is blamed on the scene that asks for it. The key "postion" is the unknown key of its
// case, so its spelling has to match the fixture.
INSTANTIATE_TEST_SUITE_P(
    Faults, SceneLoaderErrors,
    ::testing::Values(
        ErrorCase{"scenes/bad_json.json", "bad_json.json:4:28", "", "", "bad JSON: unexpected ']'"},
        ErrorCase{"scenes/unknown_type.json", "unknown_type.json", "room/sink", "components[0]",
                  "unknown component type \"NoSuchScript\""},
        ErrorCase{"scenes/unknown_field.json", "unknown_field.json", "room/sink",
                  "SpriteRenderer.colour", "unknown field"},
        ErrorCase{"scenes/wrong_type.json", "wrong_type.json", "room", "ContentProbe.count",
                  "expected a whole number, got \"three\""},
        ErrorCase{"scenes/unknown_enum_value.json", "unknown_enum_value.json", "room/lamp",
                  "ContentProbe.light",
                  "expected \"Off\", \"Dim\" or \"Bright\", got \"Blinding\""},
        ErrorCase{"scenes/enum_as_number.json", "enum_as_number.json", "room/lamp",
                  "ContentProbe.light", "expected \"Off\", \"Dim\" or \"Bright\", got 1"},
        ErrorCase{"scenes/missing_reference.json", "missing_reference.json", "room/tools",
                  "ContentProbe.targets", "[1]: no object at \"room/duster\""},
        ErrorCase{"scenes/missing_include.json", "missing_include.json", "level9", "include",
                  "cannot read \"levels/nowhere.json\""},
        ErrorCase{"scenes/escaping_include.json", "escaping_include.json", "room", "include",
                  "inside the assets folder"},
        ErrorCase{"scenes/broken_include.json", "levels/broken.json", "level/tub", "position",
                  "expected 2 or 3 numbers"},
        ErrorCase{"scenes/unknown_template.json", "unknown_template.json", "room/worm1", "use",
                  "no template \"worm\""},
        ErrorCase{"scenes/unknown_key.json", "unknown_key.json", "room/tub", "postion",
                  "unknown key"},
        ErrorCase{"scenes/template_cycle.json", "template_cycle.json", "room", "", "nest too deep"},
        ErrorCase{"scenes/slash_in_name.json", "slash_in_name.json", "room/a/b", "name",
                  "cannot hold '/'"},
        ErrorCase{"scenes/absent.json", "scenes/absent.json", "", "", "cannot open"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the folder and the
        // extension are cut off: "scenes/bad_json.json" becomes "bad_json". Two cases with the
        // same file name would clash.
        std::string n = info.param.file;
        n = n.substr(n.find('/') + 1);
        n = n.substr(0, n.find('.'));
        return n;
    });

// A path beginning with "." or ".." starts at the given object, and other paths start at the root
// of the scene. From duster, "room/tools" therefore finds tools, although duster has no child
// called room.
TEST(ObjectPaths, RelativeAndAbsolute) {
    rt::Engine engine;
    rt::Scene& s = engine.scene();
    GameObject* room = s.create("room");
    GameObject* tools = s.create("tools", room);
    GameObject* duster = s.create("duster", tools);
    EXPECT_EQ(rt::resolve_object_path(s, duster, "room/tools"), tools);
    EXPECT_EQ(rt::resolve_object_path(s, duster, ".."), tools);
    // One step up from duster is tools and the second is room.
    EXPECT_EQ(rt::resolve_object_path(s, duster, "../.."), room);
    EXPECT_EQ(rt::resolve_object_path(s, room, "./tools/duster"), duster);
    EXPECT_EQ(rt::resolve_object_path(s, room, "."), room);
    EXPECT_EQ(rt::resolve_object_path(s, room, "../../x"), nullptr) << "above the root";
    EXPECT_EQ(rt::resolve_object_path(s, room, "./nothing"), nullptr);
    // An empty path finds nothing; the object itself is written ".".
    EXPECT_EQ(rt::resolve_object_path(s, room, ""), nullptr);
}

}  // namespace
}  // namespace rt_test
