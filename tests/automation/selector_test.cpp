/*
 * Tests selectors in their two steps: read_selector turns text into a Selector and moves a
 * position past it, then resolve looks that up in a live engine. The SelectorTest cases go through
 * both steps on the shared scene, while the SelectorSyntax cases stop after reading and need no
 * scene. A failed read gives an error text; a failed lookup gives a Resolved whose `missing` says
 * what was not there.
 */
#include <gtest/gtest.h>

#include "runtime/automation/selector.h"
#include "tests/automation/scene_fixture.h"

namespace rt::automation::testing {
namespace {

// For texts that must be valid and be consumed to the last character. It uses EXPECT because the
// ASSERT macros return without a value and cannot stand in a function that returns one; after a
// failure the caller goes on with an empty Selector.
Selector parse(const std::string& text) {
    size_t pos = 0;
    SelectorOrError s = read_selector(text, pos);
    EXPECT_TRUE(s.selector) << text << ": " << s.error;
    EXPECT_EQ(pos, text.size()) << text;
    return s.selector.value_or(Selector{});
}

using SelectorTest = AutomationScene;

// Tag numbers count from 1 and child numbers from 0: tag:dirt#2 is the second active dirt, box/1
// the second child. A field that holds an object can start a path too, so Probe.target/1 goes from
// box to its child handle.
TEST_F(SelectorTest, FindsObjectsByNameTagChildAndParent) {
    struct Case {
        const char* text;
        const char* object;  // name of the object found
    };
    const Case cases[] = {
        {"box", "box"},
        {"\"two words.png\"", "two words.png"},
        {"tag:dirt", "d1"},
        {"tag:dirt#2", "d3"},  // d2 is inactive and not counted
        {"box/1", "handle"},
        {"box/0/..", "box"},
        {"tag:dirt#1/../..", nullptr},  // d1 has no parent
        {"hidden", "hidden"},           // inactive, found by name all the same
        {"Probe.target", "box"},
        {"Probe.items[1]", "handle"},
        {"Probe.instance", "probe"},
        {"Probe.target/1", "handle"},
    };
    for (const Case& c : cases) {
        Resolved r = resolve(parse(c.text), engine);
        // A null name marks a case that must fail, and its reason is compared in part only.
        if (!c.object) {
            EXPECT_EQ(r.object, nullptr) << c.text;
            EXPECT_NE(r.missing.find("has no parent"), std::string::npos) << c.text << r.missing;
            continue;
        }
        // The next line dereferences the object, so a failed lookup has to end the test here.
        ASSERT_NE(r.object, nullptr) << c.text << ": " << r.missing;
        EXPECT_EQ(r.object->name(), c.object) << c.text;
    }
}

TEST_F(SelectorTest, PrefersTheActiveObjectOfAName) {
    EXPECT_EQ(resolve(parse("dup"), engine).object, active_dup);
    active_dup->set_active(false);
    Resolved r = resolve(parse("dup"), engine);
    ASSERT_NE(r.object, nullptr);
    // With both inactive, the lookup falls back to an inactive object instead of finding nothing.
    EXPECT_NE(r.object, active_dup);  // the first one, inactive too
}

// The messages carry the numbers needed to mend a script: tag:dirt#3 fails with a count of 2
// because d2 is inactive. Probe.items has two elements, so index 2 is the first one outside it.
TEST_F(SelectorTest, SaysWhatIsMissing) {
    struct Case {
        const char* text;
        const char* missing;
    };
    const Case cases[] = {
        {"ghost", "no object \"ghost\""},
        {"tag:dirt#3", "2 active objects tagged \"dirt\""},
        {"tag:nothing", "0 active objects tagged \"nothing\""},
        {"box/5", "\"box\" has no child 5"},
        {"Probe.items[2]", "Probe.items[2] has no element 2"},
        {"Probe.counter/0", "Probe.counter holds no object"},
    };
    for (const Case& c : cases) {
        Resolved r = resolve(parse(c.text), engine);
        EXPECT_FALSE(r.found()) << c.text;
        EXPECT_EQ(r.missing, c.missing) << c.text;
    }
}

TEST_F(SelectorTest, ReadsFieldValuesOfScriptsAndGlobalClasses) {
    Resolved counter = resolve(parse("Probe.counter"), engine);
    ASSERT_TRUE(counter.value);
    EXPECT_EQ(*counter.value, 3);
    // A number gives a value and no object, which is also why Probe.counter/0 cannot take a child
    // step.
    EXPECT_EQ(counter.object, nullptr);
    EXPECT_EQ(*resolve(parse("TestGlobals.level"), engine).value, 4);
    // Read as a value, an object handle becomes the object's path from its root, not just its
    // name.
    EXPECT_EQ(*resolve(parse("Probe.items[0]"), engine).value, "box/lid");  // the path
}

// The class and field exist here but the handle is empty, so the message differs from "no live
// Probe", which is about finding no instance to read.
TEST_F(SelectorTest, AnEmptyHandleSelectsNothing) {
    Probe::instance.reset();
    Resolved r = resolve(parse("Probe.instance"), engine);
    EXPECT_FALSE(r.found());
    EXPECT_EQ(r.missing, "Probe.instance holds no object");
}

// Non-static fields are read from a live instance, and the counters tell which was chosen: 8 is
// the second probe, 3 the first. An active instance wins over an older inactive one; with none
// active the first is read.
TEST_F(SelectorTest, TheLiveInstanceIsActiveFirstThenAny) {
    GameObject* other = engine.scene().create("other");
    Probe* second = other->add<Probe>();
    second->counter = 8;
    probe_object->set_active(false);
    EXPECT_EQ(*resolve(parse("Probe.counter"), engine).value, 8);
    other->set_active(false);
    EXPECT_EQ(*resolve(parse("Probe.counter"), engine).value, 3);  // the first, though inactive
    engine.scene().destroy(probe_object);
    engine.scene().destroy(other);
    // No frame runs between destroy and this lookup, so destroyed objects must stop counting at
    // once.
    Resolved r = resolve(parse("Probe.counter"), engine);
    EXPECT_FALSE(r.found());
    EXPECT_EQ(r.missing, "no live Probe");
}

// The position must be left on the dot that starts the property. In box/0/...active the first two
// dots are the parent step and the third is that dot, at position 8. In Probe.instance.active the
// first dot belongs to the selector and the second ends it.
TEST(SelectorSyntax, StopsBeforeAProperty) {
    for (std::string text :
         {"\"tub hint\".alpha", "tag:garbage#2.x", "box/0/...active", "Probe.instance.active"}) {
        size_t pos = 0;
        SelectorOrError s = read_selector(text, pos);
        ASSERT_TRUE(s.selector) << text << ": " << s.error;
        EXPECT_EQ(text[pos], '.') << text;
        EXPECT_EQ(s.selector->text, text.substr(0, pos));
    }
}

// These fail on reading, before any scene is asked: a tag number of 0 is refused because counting
// starts at 1, and unknown classes or fields are found through registration. The quote error has
// no column here, while the scenario parser's message has one.
TEST(SelectorSyntax, RejectsMalformedSelectors) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"tag:", "tag: needs a tag name"},
        {"tag:dirt#0", "tag:dirt# needs a number from 1"},
        {"box/", "expected a child number or .. after /"},
        {"box[1]", "unexpected '[' in selector"},
        {"Nope.thing", "no class \"Nope\" is registered (quote an object name that has a dot)"},
        {"Probe.nothing", "class Probe has no field \"nothing\""},
        {"Probe.items[x]", "expected [index] after Probe.items"},
        {"\"open", "unterminated quote"},
        {"\"\"", "an empty object name"},
    };
    for (const Case& c : cases) {
        size_t pos = 0;
        SelectorOrError s = read_selector(c.text, pos);
        EXPECT_FALSE(s.selector) << c.text;
        EXPECT_EQ(s.error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace rt::automation::testing
