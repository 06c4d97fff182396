/*
 * These tests turn condition texts into Condition objects and evaluate them against a small live
 * scene, checking both the verdict and the value or message reported with it. The local read
 * helper splits a text into words, parses them and refuses leftovers; evaluate then gives an
 * Outcome that keeps "does not hold" apart from "could not be read" (missing). Objects and events
 * are set up first in a test and shared by the rows of its table. Malformed texts and the bare
 * compare function are tested without an engine.
 */
#include <gtest/gtest.h>

#include "runtime/automation/condition.h"
#include "runtime/media/text.h"
#include "runtime/physics/box_collider.h"
#include "tests/automation/scene_fixture.h"

namespace rt::automation::testing {
namespace {

// Parses a line as exactly one condition. The index starts at 0 and read_condition advances it, so
// afterwards it tells how many words were used. On failure the result is empty and the reason goes
// to error, which may be null when the caller does not need it.
std::optional<Condition> read(const std::string& line, std::string* error = nullptr) {
    WordsOrError w = split_words(line);
    size_t i = 0;
    ConditionOrError c = read_condition(w.words, i);
    if (error) *error = c.error;
    // A valid condition may leave words behind, because a scenario line can go on with "within
    // 60". A test text has to be used up entirely, or a stray tail would go unnoticed.
    if (c.condition && i != w.words.size()) {
        if (error) *error = "left over: " + w.words[i].text;
        return std::nullopt;
    }
    return c.condition;
}

using ConditionTest = AutomationScene;

TEST_F(ConditionTest, EvaluatesPropertiesFieldsAndComparisons) {
    struct Case {
        const char* text;
        bool holds;
        const char* got;
    };
    // Values within the tolerance count as equal for the order operators too: 1 and 1.0009 differ
    // by 0.0009, so <= holds while < and != do not. For == an angle is compared around the circle,
    // 359.9996 being 0.0004 from 0, but > takes the plain number, so 359.9996 > 359 holds as well.
    // Texts are ordered by their letters: "hello" comes before "hi" because e precedes i.
    const Case cases[] = {
        {"box.x == 1", true, "1"},
        {"box.x == 1.0009", true, "1"},  // within the tolerance
        {"box.x == 1.01", false, "1"},
        {"box.x != 1.0009", false, "1"},
        {"box.x < 1.0009", false, "1"},
        {"box.x <= 1.0009", true, "1"},
        {"box.y > 1.5", true, "2"},
        {"box.y >= 2", true, "2"},
        {"handle.x == 1", true, "1"},  // world position of a child
        {"handle.local_x == 0", true, "0"},
        {"box.scale_x == 1", true, "1"},
        {"turned.rotation == 0", true, "359.9996"},  // angles wrap
        {"turned.rotation > 359", true, "359.9996"},
        {"box.children == 2", true, "2"},
        {"box.collider", true, "true"},
        {"lid.collider == false", true, "false"},
        {"box.has:BoxCollider", true, "true"},
        {"probe.has:Probe", true, "true"},
        {"box.has:Probe", false, "false"},
        {"hidden.active == false", true, "false"},
        {"hidden.exists", true, "true"},
        {"ghost.exists == false", true, "false"},
        {"tag:dirt#3.exists", false, "false"},
        {"\"sprite\".alpha == 0.5", true, "0.5"},
        {"sprite.order == 7", true, "7"},
        {"Probe.counter >= 3", true, "3"},
        {"Probe.counter == true", false, "3"},  // no number is true
        {"Probe.done", false, "false"},
        {"Probe.done == false", true, "false"},
        {"Probe.label == \"hello\"", true, "\"hello\""},
        {"Probe.label < hi", true, "\"hello\""},
        {"Probe.instance exists", true, "true"},
        {"Probe.instance.active", true, "true"},
        {"Probe.target == box", true, "\"box\""},
        {"TestGlobals.level == 4", true, "4"},
        {"scene < 0", true, "scene -1"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto cond = read(c.text, &error);
        // Has to be an ASSERT: the condition is dereferenced right below, which an empty optional
        // does not allow.
        ASSERT_TRUE(cond) << c.text << ": " << error;
        Outcome o = evaluate(*cond, engine);
        EXPECT_EQ(o.holds, c.holds) << c.text;
        EXPECT_EQ(o.got, c.got) << c.text;
        // The condition keeps its source text unchanged, quotes included, because a failing
        // scenario prints it back after "expected".
        EXPECT_EQ(cond->text, c.text);
    }
}

// What is drawn, what only senses contacts, and where an object hangs.
TEST_F(ConditionTest, ReadsVisibleTriggerAndParent) {
    Scene& s = engine.scene();
    GameObject* checker = s.create("checker");
    // The object stays active and only its renderer is off, the opposite of "idle" below, so each
    // switch is shown to hide a sprite by itself.
    s.create("item3", checker)->add<SpriteRenderer>()->set_enabled(false);
    s.create("caption", checker)->add<Text>();
    GameObject* put_away = s.create("putaway");
    s.create("hand", put_away)->add<SpriteRenderer>();
    // Only the parent is switched off. "hand" keeps its own active flag, so visible has to take
    // the whole chain of parents into account.
    put_away->set_active(false);
    GameObject* idle = s.create("idle");
    idle->add<SpriteRenderer>();
    idle->set_active(false);
    add_box(engine, "sensor", {0, 0, 0})->get<BoxCollider>()->trigger = true;
    struct Case {
        const char* text;
        bool holds;
        const char* got;
    };
    // The last two rows pin down null: an object at the top has the parent null, which differs
    // from the empty text, so != "" holds.
    const Case cases[] = {
        {"sprite.visible", true, "true"},
        {"item3.visible == false", true, "false"},
        {"caption.visible", true, "true"},  // a text counts as well as a sprite
        {"idle.visible == false", true, "false"},  // inactive, its renderer switched on
        {"hand.visible == false", true, "false"},  // its parent is inactive
        {"sensor.trigger", true, "true"},
        {"box.trigger == false", true, "false"},
        {"\"item3\".parent == \"checker\"", true, "\"checker\""},
        {"item3.parent == checker", true, "\"checker\""},  // a bare word is a text too
        {"handle.parent != \"checker\"", true, "\"box\""},
        {"checker.parent == null", true, "null"},  // at the top of the scene
        {"checker.parent != \"\"", true, "null"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto cond = read(c.text, &error);
        ASSERT_TRUE(cond) << c.text << ": " << error;
        Outcome o = evaluate(*cond, engine);
        EXPECT_EQ(o.holds, c.holds) << c.text;
        EXPECT_EQ(o.got, c.got) << c.text;
    }
    // Without the part they read, they say what is missing instead of passing.
    for (const auto& [text, got] :
         {std::pair{"box.visible == false", "\"box\" has no sprite or text"},
          std::pair{"checker.trigger == false", "\"checker\" has no box collider"}}) {
        Outcome o = evaluate(*read(text), engine);
        EXPECT_FALSE(o.holds) << text;
        // Missing is what separates this from an ordinary false. Were an absent renderer read as
        // false, "box.visible == false" would pass on an object that has nothing to show.
        EXPECT_TRUE(o.missing) << text;
        EXPECT_EQ(o.got, got) << text;
    }
}

// Two objects' places compared with each other, as a layout check does, and the sprite's
// rectangle in the world: scale and turns count, a missing other object fails.
TEST_F(ConditionTest, ComparesOnePropertyWithAnothersAndReadsSpriteBounds) {
    // "left" sits at the origin and spans -1 to 1 by -0.5 to 0.5. "right" is scaled to 4 by 2
    // around (3, 0), so it spans 1 to 5 by -1 to 1. The two touch at x = 1, which lets >= and >
    // give different answers.
    GameObject* left = engine.scene().create("left");
    left->add<SpriteRenderer>()->size = {2, 1};
    GameObject* right = engine.scene().create("right");
    right->add<SpriteRenderer>()->size = {2, 1};
    right->set_local_position({3, 0, 0});
    right->set_local_scale({2, 2, 1});
    struct Case {
        const char* text;
        bool holds;
        const char* got;
    };
    // The reported value has the form "a against b" only when the right side was read as another
    // object's property. In the last row it is a plain text, so a number meets a text, == fails
    // and just the left value is shown.
    const Case cases[] = {
        {"left.right == 1", true, "1"},
        {"right.left == 1", true, "1"},  // 3 - 2 * 2 / 2
        {"right.top == 1", true, "1"},
        {"right.left >= left.right", true, "1 against 1"},
        {"right.left > left.right", false, "1 against 1"},
        {"left.x < right.x", true, "0 against 3"},
        {"left.y == right.y", true, "0 against 0"},
        {"right.bottom < left.bottom", true, "-1 against -0.5"},
        {"left.x == Probe.counter", false, "0"},  // a field is not an object's property: a text
    };
    for (const Case& c : cases) {
        std::string error;
        auto cond = read(c.text, &error);
        ASSERT_TRUE(cond) << c.text << ": " << error;
        Outcome o = evaluate(*cond, engine);
        EXPECT_EQ(o.holds, c.holds) << c.text;
        EXPECT_EQ(o.got, c.got) << c.text;
    }
    // A quarter turn swaps the sides of the world rectangle: 4 by 2 becomes 2 wide and 4 high, so
    // the left edge moves from 3 - 2 = 1 to 3 - 1 = 2.
    right->set_local_euler({0, 0, 90});
    EXPECT_TRUE(evaluate(*read("right.left == 2"), engine).holds) << "turned: 2 wide, 4 high";
    // The left side can be read here, so the missing object on the right alone has to make the
    // whole condition fail and supply the message.
    Outcome o = evaluate(*read("left.right <= ghost.left"), engine);
    EXPECT_FALSE(o.holds);
    EXPECT_TRUE(o.missing);
    EXPECT_EQ(o.got, "no object \"ghost\"");
    o = evaluate(*read("box.right > left.right"), engine);
    EXPECT_TRUE(o.missing) << "bounds need a sprite";
}

// An empty handle is an answer, not an obstacle: exists is false with missing unset. That is why
// "exists == false" can hold, unlike a property of an object that is not there.
TEST_F(ConditionTest, AnEmptyHandleDoesNotExist) {
    Probe::instance.reset();
    Outcome o = evaluate(*read("Probe.instance exists"), engine);
    EXPECT_FALSE(o.holds);
    EXPECT_FALSE(o.missing);
    EXPECT_TRUE(evaluate(*read("Probe.instance.exists == false"), engine).holds);
}

// A script class that keeps no handle of its own: `Class.instance` is its running script, and
// nothing while its object sleeps (never woken) or once it is going.
TEST_F(ConditionTest, InstanceOfAClassWithoutTheFieldIsItsRunningScript) {
    GameObject* sleeping = engine.scene().create("sleeping");
    sleeping->set_active(false);
    sleeping->add<InputLog>();
    EXPECT_FALSE(evaluate(*read("InputLog.instance exists"), engine).holds) << "never woken";
    GameObject* running = engine.scene().create("running");
    InputLog* log = running->add<InputLog>();
    Outcome o = evaluate(*read("InputLog.instance exists"), engine);
    EXPECT_TRUE(o.holds);
    // The instance also leads on to its object's properties; the object was created at the origin,
    // hence x is 0.
    EXPECT_TRUE(evaluate(*read("InputLog.instance.x == 0"), engine).holds);
    // No frame runs between the removal and the next check, so the script must stop counting as
    // the instance at once.
    running->remove(log);
    EXPECT_FALSE(evaluate(*read("InputLog.instance exists"), engine).holds) << "going";
}

// A condition about something absent fails whichever operator it uses, and the message says what
// was looked for. For a tag index past the end it gives the number of active objects with that
// tag, here 2 for index 5.
TEST_F(ConditionTest, AMissingObjectIsReportedNotTrue) {
    struct Case {
        const char* text;
        const char* got;
    };
    const Case cases[] = {
        {"ghost.x == 1", "no object \"ghost\""},
        {"ghost.x != 1", "no object \"ghost\""},  // != must not pass for nothing
        {"box.alpha == 1", "\"box\" has no sprite or text"},
        {"tag:dirt#5.active == false", "2 active objects tagged \"dirt\""},
    };
    for (const Case& c : cases) {
        Outcome o = evaluate(*read(c.text), engine);
        EXPECT_FALSE(o.holds) << c.text;
        EXPECT_TRUE(o.missing) << c.text;
        EXPECT_EQ(o.got, c.got) << c.text;
    }
}

TEST_F(ConditionTest, CountsEventsAndTakesABareWordForANamedCall) {
    // The log is filled by hand as kind, name and an optional detail: three calls, one sound and
    // one scene. The expected counts below are taken from these five records.
    EventLog& log = engine.events();
    log.record("call", "nextbtn");
    log.record("call", "nextbtn", "1");
    log.record("call", "worm", "2");
    log.record("sound", "pop", "randomsound3");
    log.record("scene", "1");
    struct Case {
        const char* text;
        bool holds;
        const char* got;
    };
    // Without "count" the condition asks for at least one event, so "event quit" fails on 0 while
    // "link count == 0" holds. A word that is no event kind counts the calls of that name whatever
    // their argument, which gives 2 for nextbtn. For a sound, the detail matches as well as the
    // name.
    const Case cases[] = {
        {"event nextbtn", true, "2 events"},
        {"event nextbtn count == 2", true, "2 events"},
        {"event nextbtn count == 1", false, "2 events"},
        {"event call nextbtn count < 3", true, "2 events"},
        {"event call count == 3", true, "3 events"},
        {"event sound randomsound3", true, "1 event"},  // the object that played it
        {"event sound pop count == 1", true, "1 event"},
        {"event scene 1", true, "1 event"},
        {"event scene 2", false, "0 events"},
        {"event quit", false, "0 events"},
        {"event link count == 0", true, "0 events"},
        {"event \"scene\"", false, "0 events"},  // quoted: a method name
    };
    for (const Case& c : cases) {
        std::string error;
        auto cond = read(c.text, &error);
        ASSERT_TRUE(cond) << c.text << ": " << error;
        Outcome o = evaluate(*cond, engine);
        EXPECT_EQ(o.holds, c.holds) << c.text;
        EXPECT_EQ(o.got, c.got) << c.text;
    }
}

// Parsing needs no scene, so a misspelt property or a missing operator is reported before anything
// is evaluated. "box.x" is a number and demands an operator, whereas a yes-or-no property such as
// box.collider may stand alone.
TEST(ConditionSyntax, RejectsMalformedConditions) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"box.colour == 1", "unknown property \"colour\""},
        {"box.x ==", "expected a value after =="},
        {"box.x", "expected one of == != < <= > >= after box.x"},
        {"box.x = 1", "expected one of == != < <= > >= after box.x"},
        {"box", "expected .property after box"},
        {"scene == one", "scene compares with a number"},
        {"event", "event needs a kind or a method name"},
        {"event nextbtn count 3", "expected one of == != < <= > >= after event nextbtn count"},
        {"event call count == many", "count compares with a number"},
        {"", "expected a condition"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(read(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Compare, NumbersBooleansAndTexts) {
    EXPECT_TRUE(compare(1.0005, Op::Eq, 1.0));
    EXPECT_FALSE(compare(1.002, Op::Eq, 1.0));
    EXPECT_TRUE(compare(1.002, Op::Gt, 1.0));
    EXPECT_FALSE(compare(1.0005, Op::Gt, 1.0));
    EXPECT_TRUE(compare(true, Op::Eq, Value(true)));
    EXPECT_FALSE(compare(true, Op::Lt, Value(false)));  // booleans have no order
    EXPECT_FALSE(compare("1", Op::Eq, 1.0));            // a text is no number
    EXPECT_TRUE(compare(nullptr, Op::Eq, Value(nullptr)));
    // The last argument makes the numbers angles: 0.0005 and 359.9999 are 0.0006 apart across the
    // 360 mark, but almost 360 apart as plain numbers.
    EXPECT_TRUE(compare(0.0005, Op::Eq, 359.9999, true));
    EXPECT_FALSE(compare(0.0005, Op::Eq, 359.9999, false));
}

}  // namespace
}  // namespace rt::automation::testing
