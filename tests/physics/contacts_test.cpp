#include <gtest/gtest.h>

#include <functional>

#include "runtime/engine.h"
#include "runtime/physics/box_collider.h"
#include "tests/physics/recorder.h"

namespace rt {
namespace {

using testing::Recorder;
using Calls = std::vector<std::string>;

class Contacts : public ::testing::Test {
protected:
    struct Thing {
        GameObject* object;
        BoxCollider* collider;
        Recorder* recorder;
    };

    Thing make(const std::string& name, Vec3 position, Vec3 size = {1, 1, 0.2f}) {
        GameObject* o = engine.scene().create(name);
        o->set_local_position(position);
        auto* c = o->add<BoxCollider>();
        c->size = size;
        return {o, c, o->add<Recorder>()};
    }
    // One frame of exactly one physics step.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(Engine::kPhysicsStep);
    }
    static void forget_calls(std::initializer_list<Thing> things) {
        for (const Thing& t : things) t.recorder->calls.clear();
    }

    Engine engine;
};

TEST_F(Contacts, EnterOnceThenStayEveryStepOnBothSidesWithTheOthersCollider) {
    Thing a = make("a", {0, 0, 0});
    Thing b = make("b", {0.5f, 0.5f, 0});
    step(3);
    EXPECT_EQ(a.recorder->calls, (Calls{"enter:b", "stay:b", "stay:b"}));
    EXPECT_EQ(b.recorder->calls, (Calls{"enter:a", "stay:a", "stay:a"}));
    for (BoxCollider* c : a.recorder->colliders) EXPECT_EQ(c, b.collider);
    for (BoxCollider* c : b.recorder->colliders) EXPECT_EQ(c, a.collider);
    EXPECT_TRUE(engine.physics().touching(*a.collider, *b.collider));

    // Moved apart: each side hears the exit once; back together: a new enter.
    forget_calls({a, b});
    b.object->set_local_position({3, 0, 0});
    step(2);
    EXPECT_FALSE(engine.physics().touching(*a.collider, *b.collider));
    EXPECT_EQ(a.recorder->calls, (Calls{"exit:b"}));
    EXPECT_EQ(b.recorder->calls, (Calls{"exit:a"}));
    b.object->set_local_position({0.9f, 0, 0});
    forget_calls({a, b});
    step(2);
    EXPECT_EQ(a.recorder->calls, (Calls{"enter:b", "stay:b"}));
}

// A bin that takes an item as its child: from then on they move as one piece, and the pair
// ends with an exit as if they had moved apart.
TEST_F(Contacts, APairThatBecomesOnePieceExits) {
    Thing bin = make("bin", {0, 0, 0});
    Thing item = make("item", {0.5f, 0, 0});
    step();
    item.object->set_parent(bin.object);
    step(2);
    EXPECT_EQ(bin.recorder->calls, (Calls{"enter:item", "exit:item"}));
    EXPECT_EQ(item.recorder->calls, (Calls{"enter:bin", "exit:bin"}));
}

TEST_F(Contacts, EveryStepOfALongFrameCounts) {
    Thing a = make("a", {0, 0, 0});
    make("b", {0.5f, 0, 0});
    engine.step(3 * Engine::kPhysicsStep);  // one slow frame
    EXPECT_EQ(a.recorder->calls, (Calls{"enter:b", "stay:b", "stay:b"}));
}

struct Ending {
    const char* name;
    std::function<void(Engine&, GameObject&, BoxCollider&)> end;
    // Undoes the ending, or null when the collider is gone for good.
    std::function<void(GameObject&, BoxCollider&)> resume;
};

class ContactEndings : public Contacts, public ::testing::WithParamInterface<Ending> {};

TEST_P(ContactEndings, EndQuietlyAndARestartIsANewEnter) {
    const Ending& ending = GetParam();
    Thing a = make("a", {0, 0, 0});
    Thing b = make("b", {0.5f, 0, 0});
    step(2);
    ending.end(engine, *b.object, *b.collider);
    forget_calls({a, b});
    step(3);
    EXPECT_EQ(a.recorder->calls, Calls{});
    if (!ending.resume) return;
    EXPECT_EQ(b.recorder->calls, Calls{});
    ending.resume(*b.object, *b.collider);
    step(2);
    EXPECT_EQ(a.recorder->calls, (Calls{"enter:b", "stay:b"}));
    EXPECT_EQ(b.recorder->calls, (Calls{"enter:a", "stay:a"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ContactEndings,
    ::testing::Values(
        Ending{"disabled", [](Engine&, GameObject&, BoxCollider& c) { c.set_enabled(false); },
               [](GameObject&, BoxCollider& c) { c.set_enabled(true); }},
        Ending{"deactivated", [](Engine&, GameObject& o, BoxCollider&) { o.set_active(false); },
               [](GameObject& o, BoxCollider&) { o.set_active(true); }},
        Ending{"removed", [](Engine&, GameObject& o, BoxCollider& c) { o.remove(&c); }, nullptr},
        Ending{"destroyed", [](Engine& e, GameObject& o, BoxCollider&) { e.scene().destroy(&o); },
               nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Switching a collider off and on again between two steps restarts its contacts: the steps see
// it as a new touch.
TEST_F(Contacts, OffAndOnBetweenStepsIsANewTouch) {
    Thing a = make("a", {0, 0, 0});
    Thing b = make("b", {0.5f, 0, 0});
    step(2);
    b.collider->set_enabled(false);
    b.collider->set_enabled(true);
    forget_calls({a, b});
    step();
    EXPECT_EQ(a.recorder->calls, (Calls{"enter:b"}));
}

TEST_F(Contacts, RotatedBoxesMeetOnlyWhereTheyReallyOverlap) {
    // A long thin bar along the diagonal y = x. Its world bounds cover the whole square around it.
    Thing bar = make("bar", {0, 0, 0}, {1, 1, 0.2f});
    bar.object->set_local_scale({4, 0.2f, 1});
    bar.object->set_local_euler({0, 0, 45});
    Thing off_line = make("off_line", {1, -1, 0}, {0.5f, 0.5f, 0.2f});  // inside the bounds only
    Thing on_line = make("on_line", {1, 1, 0}, {0.5f, 0.5f, 0.2f});
    step();
    EXPECT_EQ(bar.recorder->calls, (Calls{"enter:on_line"}));
    EXPECT_EQ(off_line.recorder->calls, Calls{});
    EXPECT_EQ(on_line.recorder->calls, (Calls{"enter:bar"}));
}

TEST_F(Contacts, FlatBoxesTouchInTheirPlaneOnly) {
    Thing a = make("a", {0, 0, 0}, {1, 1, 0});
    Thing same_plane = make("same_plane", {0.9f, 0, 0}, {1, 1, 0});
    Thing beside = make("beside", {-1.2f, 0, 0}, {1, 1, 0});
    Thing other_plane = make("other_plane", {0, 0, 1}, {1, 1, 0});
    step();
    EXPECT_EQ(a.recorder->calls, (Calls{"enter:same_plane"}));
    EXPECT_EQ(beside.recorder->calls, Calls{});
    EXPECT_EQ(other_plane.recorder->calls, Calls{});
    EXPECT_EQ(same_plane.recorder->calls, (Calls{"enter:a"}));
}

TEST_F(Contacts, BoxesOfOneObjectOrOneLineOfParentsNeverTouch) {
    Thing tool = make("tool", {0, 0, 0});
    auto* second = tool.object->add<BoxCollider>();
    second->offset = {0.3f, 0, 0};
    GameObject* tip = engine.scene().create("tip", tool.object);
    tip->add<BoxCollider>();
    auto* tip_recorder = tip->add<Recorder>();
    step(2);
    EXPECT_EQ(tool.recorder->calls, Calls{});
    EXPECT_EQ(tip_recorder->calls, Calls{});

    Thing dirt = make("dirt", {0.2f, 0, 0});
    step();
    // Each of the tool's two colliders touches the dirt, and the tip does too.
    EXPECT_EQ(tool.recorder->count("enter:dirt"), 2);
    EXPECT_EQ(tip_recorder->calls, (Calls{"enter:dirt"}));
    EXPECT_EQ(dirt.recorder->calls, (Calls{"enter:tool", "enter:tool", "enter:tip"}));
}

TEST_F(Contacts, OffsetAndScaleMoveTheBox) {
    Thing a = make("a", {0, 0, 0});
    a.collider->offset = {1, 0, 0};  // in the object's space: 2 world units right at scale 2
    a.object->set_local_scale({2, 2, 1});
    Thing near_offset = make("near_offset", {2.8f, 0, 0}, {0.2f, 0.2f, 0.2f});
    Thing at_centre = make("at_centre", {0.4f, 0, 0}, {0.2f, 0.2f, 0.2f});  // only without offset
    step();
    EXPECT_EQ(a.recorder->calls, (Calls{"enter:near_offset"}));
    EXPECT_EQ(near_offset.recorder->calls, (Calls{"enter:a"}));
    EXPECT_EQ(at_centre.recorder->calls, Calls{});
}

// The step itself tells nobody: it lists one contact per pair, ordered by the creation of the
// pair's colliders, whatever the pair's phase.
TEST_F(Contacts, TheStepListsItsContactsByPairAndTellsNoOne) {
    Thing c = make("c", {0, 0, 0});
    Thing a = make("a", {0.2f, 0, 0});
    Thing b = make("b", {0.4f, 0, 0});
    auto listed = [this] {
        std::vector<Contact> out;
        engine.physics().take_contacts(out);
        Calls names;
        const char* phases[] = {"begin", "stay", "end"};
        for (const Contact& k : out)
            names.push_back(k.a->object().name() + "-" + k.b->object().name() + " " +
                            phases[static_cast<int>(k.phase)]);
        return names;
    };
    const float dt = static_cast<float>(Engine::kPhysicsStep);
    engine.physics().step(dt);
    EXPECT_EQ(listed(), (Calls{"c-a begin", "c-b begin", "a-b begin"}));
    b.object->set_local_position({5, 0, 0});
    Thing d = make("d", {-0.2f, 0, 0});
    engine.physics().step(dt);
    EXPECT_EQ(listed(), (Calls{"c-a stay", "c-b end", "c-d begin", "a-b end", "a-d begin"}));
    EXPECT_EQ(listed(), Calls{}) << "taken once";
    for (Thing t : {a, b, c, d}) EXPECT_EQ(t.recorder->calls, Calls{}) << t.object->name();
}

TEST_F(Contacts, PairsAreToldInColliderCreationOrder) {
    std::vector<std::string> log;
    Thing c = make("c", {0, 0, 0});
    Thing a = make("a", {0.2f, 0, 0});
    Thing b = make("b", {0.4f, 0, 0});
    for (Thing t : {a, b, c})
        t.recorder->react = [&log](Recorder& r, const std::string& what, BoxCollider* other) {
            log.push_back(r.object().name() + ">" + what + ":" + other->object().name());
        };
    step();
    EXPECT_EQ(
        log, (Calls{"c>enter:a", "a>enter:c", "c>enter:b", "b>enter:c", "a>enter:b", "b>enter:a"}));
}

// Through the engine the list is told in that order, enters, stays and exits mixed, and only
// once the step is over: the first handler already sees every pair the step found.
TEST_F(Contacts, AfterTheStepEachPairIsToldInOrderWhateverItsPhase) {
    std::vector<std::string> log;
    Thing c = make("c", {0, 0, 0});
    Thing a = make("a", {0.2f, 0, 0});
    Thing b = make("b", {0.4f, 0, 0});
    step();
    b.object->set_local_position({5, 0, 0});
    Thing d = make("d", {-0.2f, 0, 0});
    bool later_pair_touching = false;
    for (Thing t : {a, b, c, d})
        t.recorder->react = [&](Recorder& r, const std::string& what, BoxCollider* other) {
            if (log.empty())
                later_pair_touching = engine.physics().touching(*a.collider, *d.collider);
            log.push_back(r.object().name() + ">" + what + ":" + other->object().name());
        };
    step();
    EXPECT_EQ(log, (Calls{"c>stay:a", "a>stay:c", "c>exit:b", "b>exit:c", "c>enter:d", "d>enter:c",
                          "a>exit:b", "b>exit:a", "a>enter:d", "d>enter:a"}));
    EXPECT_TRUE(later_pair_touching);
}

// The four ways a handler can take its own collider out of play, each during its first contact
// call. That collider's other pairs are not told any more; every other pair is told exactly once
// a step, as listed, neither skipped nor repeated.
class ContactEndedInAHandler : public Contacts, public ::testing::WithParamInterface<Ending> {};

TEST_P(ContactEndedInAHandler, OtherPairsAreToldOnceEachInOrder) {
    std::vector<std::string> log;
    Thing p = make("p", {0, 0, 0});
    Thing x = make("x", {0.1f, 0, 0});
    Thing q = make("q", {0.2f, 0, 0});
    Thing r = make("r", {0.3f, 0, 0});
    for (Thing t : {p, x, q, r})
        t.recorder->react = [&](Recorder& self, const std::string& what, BoxCollider* other) {
            log.push_back(self.object().name() + ">" + what + ":" + other->object().name());
        };
    x.recorder->react = [&, first = true](Recorder&, const std::string& what,
                                          BoxCollider* other) mutable {
        log.push_back("x>" + what + ":" + other->object().name());
        if (first) GetParam().end(engine, *x.object, *x.collider);
        first = false;
    };
    step();
    EXPECT_EQ(log, (Calls{"p>enter:x", "x>enter:p", "p>enter:q", "q>enter:p", "p>enter:r",
                          "r>enter:p", "q>enter:r", "r>enter:q"}));
    log.clear();
    step();
    EXPECT_EQ(log, (Calls{"p>stay:q", "q>stay:p", "p>stay:r", "r>stay:p", "q>stay:r", "r>stay:q"}));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ContactEndedInAHandler,
    ::testing::Values(
        Ending{"disabled", [](Engine&, GameObject&, BoxCollider& c) { c.set_enabled(false); }, {}},
        Ending{
            "deactivated", [](Engine&, GameObject& o, BoxCollider&) { o.set_active(false); }, {}},
        Ending{"removed", [](Engine&, GameObject& o, BoxCollider& c) { o.remove(&c); }, {}},
        Ending{"destroyed",
               [](Engine& e, GameObject& o, BoxCollider&) { e.scene().destroy(&o); },
               {}}),
    [](const auto& info) { return std::string(info.param.name); });

// What a handler does to the scene shows in the next step, not as extra calls in this one: a
// collider switched off and on again hears no more of this step and starts afresh; a new
// collider and a collider moved away wait for the step that finds them.
TEST_F(Contacts, AHandlerCannotRepeatOrAddCallsWithinTheStep) {
    Thing a = make("a", {0, 0, 0});
    Thing b = make("b", {0.5f, 0, 0});
    Thing c = make("c", {0.3f, 0.6f, 0});
    Thing fresh{nullptr, nullptr, nullptr};
    a.recorder->react = [&](Recorder&, const std::string&, BoxCollider*) {
        if (fresh.object) return;  // once
        a.collider->set_enabled(false);
        a.collider->set_enabled(true);
        c.object->set_local_position({5, 5, 0});
        fresh = make("fresh", {0.4f, 0, 0});
    };
    step();
    EXPECT_EQ(a.recorder->calls, (Calls{"enter:b"}));
    EXPECT_EQ(b.recorder->calls, (Calls{"enter:c"})) << "a's pair ended in its handler";
    EXPECT_EQ(c.recorder->calls, (Calls{"enter:b"})) << "found touching, moved after";
    EXPECT_EQ(fresh.recorder->calls, Calls{});
    forget_calls({a, b, c, fresh});
    step();
    EXPECT_EQ(a.recorder->calls, (Calls{"enter:b", "enter:fresh"}));
    EXPECT_EQ(b.recorder->calls, (Calls{"enter:a", "exit:c", "enter:fresh"}));
    EXPECT_EQ(c.recorder->calls, (Calls{"exit:b"}));
    EXPECT_EQ(fresh.recorder->calls, (Calls{"enter:a", "enter:b"}));
}

TEST_F(Contacts, AColliderEndedByAHandlerIsSkippedForTheRestOfTheStep) {
    Thing bin = make("bin", {0, 0, 0});
    Thing first = make("first", {0.2f, 0, 0});
    Thing second = make("second", {0.4f, 0, 0});
    Thing third = make("third", {-0.2f, 0, 0});
    // All four overlap. The bin, told of the first item, takes the second item's collider away;
    // the third item destroys its own object when told of the bin.
    bin.recorder->react = [&](Recorder&, const std::string& what, BoxCollider* other) {
        if (what == "enter" && other == first.collider) second.object->remove(second.collider);
    };
    third.recorder->react = [&](Recorder& r, const std::string& what, BoxCollider*) {
        if (what == "enter") r.engine().scene().destroy(&r.object());
    };
    step(2);
    EXPECT_EQ(bin.recorder->calls, (Calls{"enter:first", "enter:third", "stay:first"}));
    EXPECT_EQ(first.recorder->calls, (Calls{"enter:bin", "stay:bin"}));
    EXPECT_EQ(second.recorder->calls, Calls{});
    EXPECT_EQ(engine.scene().find("third"), nullptr);
}

TEST_F(Contacts, AHandlerThatEndsItsOwnSideLeavesTheOtherSideUntold) {
    Thing a = make("a", {0, 0, 0});
    Thing b = make("b", {0.5f, 0, 0});
    auto* later = a.object->add<Recorder>();
    // The first script on a switches the collider off: the second script and b hear nothing.
    a.recorder->react = [&](Recorder&, const std::string&, BoxCollider*) {
        a.collider->set_enabled(false);
    };
    step(2);
    EXPECT_EQ(a.recorder->calls, (Calls{"enter:b"}));
    EXPECT_EQ(later->calls, Calls{});
    EXPECT_EQ(b.recorder->calls, Calls{});
}

TEST_F(Contacts, AScriptRemovedByAnotherDuringTheCallIsNotTold) {
    Thing a = make("a", {0, 0, 0});
    make("b", {0.5f, 0, 0});
    auto* later = a.object->add<Recorder>();
    const auto keep = later->shared_from_this();  // the scene lets go of it at the end of the frame
    a.recorder->react = [&](Recorder& r, const std::string&, BoxCollider*) {
        r.object().remove(later);
    };
    step(2);
    EXPECT_EQ(a.recorder->calls, (Calls{"enter:b", "stay:b"}));
    EXPECT_EQ(later->calls, Calls{});
}

}  // namespace
}  // namespace rt
