/*
 * Checks the order in which scripts get awake, start, update and stop as objects are created,
 * switched on and off, removed and destroyed, and how scene look-ups follow such changes. The
 * probe script appends its label and the event to one shared log, and the tests compare that log
 * with an expected list after stepping the engine. Exact comparison also proves what did not
 * happen, such as a second start or a late update. The log is global, so the fixture clears it
 * before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine.h"
#include "runtime/script/script.h"

namespace rt {
namespace {

std::vector<std::string> g_log;
std::string g_next_label = "p";  // awake runs inside add(), so the label is given beforehand

class LifecycleProbe : public Script {
    RT_COMPONENT(LifecycleProbe)
public:
    // Copied once at construction, so each probe keeps its own label when g_next_label changes for
    // the next one.
    std::string label = g_next_label;
    void awake() override { g_log.push_back(label + ".awake"); }
    void start() override { g_log.push_back(label + ".start"); }
    void update() override { g_log.push_back(label + ".update"); }
    void on_stop() override { g_log.push_back(label + ".stop"); }
    void remove_self() {
        // The push after the removal reads a member of this script, so it relies on remove()
        // leaving the script alive until the method has returned.
        object().remove(this);
        g_log.push_back(label + ".still-running");
    }
};
RT_REGISTER(LifecycleProbe) {
    c.method("remove_self", &LifecycleProbe::remove_self);
}

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    void frame() { engine.step(1.0 / 60); }
    LifecycleProbe* probe(GameObject* o, std::string label) {
        g_next_label = std::move(label);
        return o->add<LifecycleProbe>();
    }
    Engine engine;
    // Refers into engine, so it must stay declared after it: members are initialised in
    // declaration order.
    Scene& scene = engine.scene();
};

TEST_F(Lifecycle, AwakeAtOnceStartOnNextFrameThenUpdates) {
    GameObject* o = scene.create("o");
    g_log.push_back("before");  // awake runs when added to an active object, before this
    probe(o, "a");
    EXPECT_EQ(g_log, (std::vector<std::string>{"before", "a.awake"}));
    frame();
    frame();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"before", "a.awake", "a.start", "a.update", "a.update"}));
}

TEST_F(Lifecycle, InactiveObjectIsNotCreatedUntilActivated) {
    GameObject* root = scene.create("root");
    GameObject* level = scene.create("level", root);
    level->set_active(false);
    probe(level, "room");
    frame();
    EXPECT_TRUE(g_log.empty());
    level->set_active(true);
    frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"room.awake", "room.start", "room.update"}));
    // Start runs once: deactivating and activating again does not repeat it.
    level->set_active(false);
    level->set_active(true);
    g_log.clear();
    frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"room.update"}));
}

TEST_F(Lifecycle, BatchDefersAwakeUntilClosed) {
    scene.begin_batch();
    probe(scene.create("a"), "a");
    probe(scene.create("b"), "b");
    EXPECT_TRUE(g_log.empty());
    // Closing the batch is enough to run the awakes, in the order the probes were added; no frame
    // is stepped.
    scene.end_batch();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.awake", "b.awake"}));
}

TEST_F(Lifecycle, RemovalIsDeferredAndHandlerRunsToItsEnd) {
    GameObject* o = scene.create("o");
    LifecycleProbe* p = probe(o, "a");
    Handle<LifecycleProbe> h(p);
    frame();
    g_log.clear();
    // call_named returns how many methods it reached, here the one probe.
    EXPECT_EQ(call_named(o, "remove_self"), 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.still-running"}));
    EXPECT_TRUE(h);                                // still there until the end of the frame
    EXPECT_EQ(o->get<LifecycleProbe>(), nullptr);  // but no longer found
    frame();
    EXPECT_FALSE(h);
    // No "a.update" stands between the two entries: a removed script gets no update in the frame
    // that stops it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.still-running", "a.stop"}));
}

TEST_F(Lifecycle, DestroyEmptiesHandlesAndIndexesAtEndOfFrame) {
    GameObject* parent = scene.create("bin");
    parent->set_tag("garbage");
    GameObject* child = scene.create("lid", parent);
    ObjectHandle hp(parent), hc(child);
    probe(child, "lid");
    frame();
    // Only the parent is destroyed; the child's handle, name and stop below show that it goes with
    // it.
    scene.destroy(parent);
    EXPECT_EQ(scene.find("bin"), parent);  // destroyed objects stay until the frame ends
    frame();
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_EQ(scene.find("bin"), nullptr);
    EXPECT_EQ(scene.find("lid"), nullptr);
    EXPECT_TRUE(scene.find_all_with_tag("garbage").empty());
    EXPECT_EQ(g_log.back(), "lid.stop");
}

TEST_F(Lifecycle, RemovedThenDestroyedInOneFrameStopsOnce) {
    GameObject* o = scene.create("o");
    LifecycleProbe* p = probe(o, "a");
    frame();
    g_log.clear();
    // Both the removal and the destruction would stop the script, yet the log may hold only one
    // stop.
    o->remove(p);
    scene.destroy(o);
    frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.stop"}));
}

TEST_F(Lifecycle, SceneLoadKeepsOnlyObjectsMarkedToSurvive) {
    GameObject* music = scene.create("music");
    GameObject* other = scene.create("other");
    music->keep_across_loads();
    ObjectHandle hm(music), ho(other);
    engine.load_scene_now(1);
    EXPECT_TRUE(hm);
    EXPECT_FALSE(ho);
    EXPECT_EQ(scene.find("music"), music);
}

TEST(SceneIndex, LookupsFollowRenamesTagsAndActivity) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject* a = scene.create("dirt");
    GameObject* b = scene.create("dirt");
    GameObject* c = scene.create("other");
    a->set_tag("walldust");
    b->set_tag("walldust");
    c->set_tag("walldust");
    // Two active objects share the name, and the one created first is found.
    EXPECT_EQ(scene.find("dirt"), a);
    a->set_active(false);
    EXPECT_EQ(scene.find("dirt"), b);
    EXPECT_EQ(scene.find_all_with_tag("walldust"), (std::vector<GameObject*>{b, c}));
    a->set_active(true);
    c->set_name("dirt");
    // Switched on again, a returns to its place in creation order, not to the end. Renaming c
    // leaves its tag alone.
    EXPECT_EQ(scene.find_all_with_tag("walldust"), (std::vector<GameObject*>{a, b, c}));
    b->set_tag("Untagged");
    EXPECT_EQ(scene.find_all_with_tag("walldust"), (std::vector<GameObject*>{a, c}));
    EXPECT_EQ(scene.find_path("dirt"), a);
    // Into a kept list, as a caller asking every frame does: each asking replaces the last.
    std::vector<GameObject*> kept{c, c, c};
    scene.find_all_with_tag("walldust", kept);
    EXPECT_EQ(kept, (std::vector<GameObject*>{a, c}));
    scene.find_all_with_tag("nothing", kept);
    EXPECT_TRUE(kept.empty());
}

// Switches another object on in its own start, as the menu switches on a panel.
class Activator : public Script {
    RT_COMPONENT(Activator)
public:
    ObjectHandle target;
    void start() override {
        if (target) target->set_active(true);
    }
};
RT_REGISTER(Activator) {}

TEST_F(Lifecycle, AScriptSwitchedOnDuringAnotherStartStartsOnTheNextFrame) {
    GameObject* panel = scene.create("panel");
    panel->set_active(false);
    probe(panel, "grid");
    GameObject* menu = scene.create("menu");
    // The target is set after add() returns, which is in time because start waits for the next
    // frame.
    menu->add<Activator>()->target = ObjectHandle(panel);
    frame();
    frame();
    // Two frames but one update: the first frame runs the menu's start, which wakes the panel, and
    // the second starts and updates it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"grid.awake", "grid.start", "grid.update"}));
}

}  // namespace
}  // namespace rt
