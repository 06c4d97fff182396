/*
 * Builds a new engine and scene before each test and clears the static probe handle after it.
 * Tests reach the objects through the member pointers or by selector text. The order of creation
 * is part of the contract, because child numbers, tag numbers and the choice between equal names
 * depend on it.
 */
#pragma once
// One small scene that the selector and condition tests read.
#include <gtest/gtest.h>

#include "runtime/media/sprite_renderer.h"
#include "tests/automation/automation_fixture.h"
#include "tests/automation/test_scripts.h"

namespace rt::automation::testing {

class AutomationScene : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& s = engine.scene();
        add_camera(engine);
        box = add_box(engine, "box", {1, 2, 0});
        // Under box, lid becomes child 0 and handle child 1; selectors such as box/1 count on this
        // order.
        lid = s.create("lid", box);
        handle = add_box(engine, "handle", {0, 0, 0}, box);
        s.create("two words.png");
        for (const char* n : {"d1", "d2", "d3"}) s.create(n)->set_tag("dirt");
        // Leaves d1 and d3 as the active dirt, so tag:dirt#2 means d3.
        s.find("d2")->set_active(false);
        s.create("hidden")->set_active(false);
        // The inactive "dup" is made first, so a lookup that took the first match without looking
        // at the active state would miss active_dup.
        GameObject* dup = s.create("dup");
        dup->set_active(false);
        active_dup = s.create("dup");
        GameObject* sprite = s.create("sprite");
        auto* r = sprite->add<SpriteRenderer>();
        r->color.a = 0.5f;
        r->order = 7;
        s.create("turned")->set_local_euler({0, 0, -0.0004f});
        probe_object = s.create("probe");
        probe = probe_object->add<Probe>();
        probe->target = ObjectHandle(box);
        probe->items = {ObjectHandle(lid), ObjectHandle(handle)};
        Probe::instance = Handle<Probe>(probe);
        // Static values last from one test to the next, so this one is set again each time.
        TestGlobals::level = 4;
    }
    // The handle is static and would outlive the engine, which is destroyed with the fixture after
    // this call.
    void TearDown() override { Probe::instance.reset(); }

    Engine engine;
    GameObject *box = nullptr, *lid = nullptr, *handle = nullptr, *active_dup = nullptr;
    GameObject* probe_object = nullptr;
    Probe* probe = nullptr;
};

}  // namespace rt::automation::testing
