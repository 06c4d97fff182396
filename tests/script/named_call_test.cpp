#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine.h"
#include "runtime/script/script.h"
#include "runtime/tween/tween_system.h"

namespace rt {
namespace {

// Each method appends one line to calls, so the log shows which method ran, in what order and with
// what argument.
class Receiver : public Script {
    RT_COMPONENT(Receiver)
public:
    std::vector<std::string> calls;
    void plain() { calls.push_back("plain"); }
    void number(int n) { calls.push_back("number " + std::to_string(n)); }
    void amount(float f) { calls.push_back("amount " + std::to_string(f)); }
    void text(std::string s) { calls.push_back("text " + s); }
    void thing(GameObject* o) { calls.push_back(std::string("thing ") + (o ? o->name() : "none")); }

private:
    int secret_ = 7;
    static int shared_;
};
int Receiver::shared_ = 3;

// Taking the address of the private secret_ needs access to the class's private part, which
// RT_COMPONENT has to grant.
RT_REGISTER(Receiver) {
    c.field("secret", &Receiver::secret_);
    c.static_field("shared", &Receiver::shared_);
    c.method("plain", &Receiver::plain);
    c.method("number", &Receiver::number);
    c.method("amount", &Receiver::amount);
    c.method("text", &Receiver::text);
    c.method("thing", &Receiver::thing);
}

TEST(NamedCall, ArgumentsReachMatchingMethodsOnly) {
    Engine engine;
    GameObject* o = engine.scene().create("button");
    GameObject* other = engine.scene().create("tub");
    // Two scripts of one type on the same object show that a call goes to both and does not stop
    // at the first match, hence the expected count of 2.
    auto* a = o->add<Receiver>();
    auto* b = o->add<Receiver>();
    struct Case {
        std::string method;
        Arg arg;
        int reached;
        std::string logged;
    } cases[] = {
        {"plain", {}, 2, "plain"},
        {"plain", Arg{5}, 2, "plain"},  // an argument to a method without one is ignored
        {"number", Arg{4}, 2, "number 4"},
        {"number", {}, 0, ""},  // a method that needs its number is not reached without one
        {"number", Arg{std::string("4")}, 0, ""},
        {"amount", Arg{2}, 2, "amount 2.000000"},  // ints are taken as floats
        {"text", Arg{std::string("hi")}, 2, "text hi"},
        {"thing", Arg{ObjectHandle(other)}, 2, "thing tub"},
        {"missing", {}, 0, ""},
        {"", {}, 0, ""},
    };
    // The same two scripts serve every case, so their logs are emptied first. For "amount" with
    // Arg{2}, both get 2.0f, each logs "amount 2.000000" and the call returns 2.
    for (const auto& c : cases) {
        a->calls.clear();
        b->calls.clear();
        EXPECT_EQ(call_named(o, c.method, c.arg), c.reached) << c.method;
        if (c.reached) {
            // Stops the test before calls[0] is read from an empty log.
            ASSERT_EQ(a->calls.size(), 1u) << c.method;
            EXPECT_EQ(a->calls[0], c.logged);
            EXPECT_EQ(b->calls, a->calls);
        } else {
            EXPECT_TRUE(a->calls.empty()) << c.method;
        }
    }
}

// Passes the call on to the next object in a chain, and adds a receiver to its own object while
// it is being called: named calls made from inside a called method each go through their own
// object's scripts as they were when that call began.
class Relay : public Script {
    RT_COMPONENT(Relay)
public:
    GameObject* next = nullptr;
    int reached = 0;
    void pass() {
        ++reached;
        object().add<Receiver>();
        if (next) call_named(next, "pass");
        call_named(&object(), "plain");
    }
};
RT_REGISTER(Relay) {
    c.method("pass", &Relay::pass);
}

TEST(NamedCall, CallsFromInsideCalledMethodsEachSeeTheirOwnObjectsScripts) {
    Engine engine;
    constexpr int kChain = 5;  // deeper than one level of calls inside calls
    std::vector<GameObject*> chain;
    std::vector<std::vector<Relay*>> relays(kChain);
    for (int i = 0; i < kChain; ++i) {
        chain.push_back(engine.scene().create("link" + std::to_string(i)));
        for (int r = 0; r < 2; ++r) relays[i].push_back(chain.back()->add<Relay>());
    }
    for (int i = 0; i + 1 < kChain; ++i)
        for (Relay* r : relays[i]) r->next = chain[i + 1];
    EXPECT_EQ(call_named(chain[0], "pass"), 2);
    // Each relay of link i is reached once for each relay call that reached link i - 1.
    int expected = 1;
    for (int i = 0; i < kChain; ++i) {
        for (Relay* r : relays[i]) EXPECT_EQ(r->reached, expected) << "link " << i;
        expected *= 2;
    }
    // The first link's two receivers, added one by each relay's call: the first is reached by
    // both relays' own "plain" calls, the second only by the one made after it was added.
    std::vector<std::size_t> plain_calls;
    for (const auto& c : chain[0]->components())
        if (auto* r = dynamic_cast<Receiver*>(c.get())) plain_calls.push_back(r->calls.size());
    EXPECT_EQ(plain_calls, (std::vector<std::size_t>{2, 1}));
}

TEST(NamedCall, InactiveOrAbsentTargetsReachNothing) {
    Engine engine;
    GameObject* o = engine.scene().create("button");
    auto* r = o->add<Receiver>();
    // The script still has the method, so the 0 below comes from the inactive state alone.
    o->set_active(false);
    EXPECT_EQ(call_named(o, "plain"), 0);
    EXPECT_EQ(call_named(nullptr, "plain"), 0);
    EXPECT_TRUE(r->calls.empty());
}

// A misspelt step name must not stall a level unseen: a call that reaches no method says so,
// once for the object and the name whoever calls, and still calls nothing.
TEST(NamedCall, AMethodNoScriptHasIsWarnedAboutOncePerObjectAndName) {
    Engine engine;
    std::vector<std::string> warned;
    engine.warnings().set_sink([&](const std::string& m) { warned.push_back(m); });
    GameObject* bin = engine.scene().create("bin");
    GameObject* lid = engine.scene().create("lid");
    auto* r = bin->add<Receiver>();
    lid->add<Receiver>();

    for (int i = 0; i < 3; ++i) call_named(bin, "check_garbag");
    call_named(bin, "plain");
    call_named(bin, "");                               // an empty name reaches nothing, on purpose
    call_named(bin, "number", Arg{std::string("x")});  // the method is there: no warning
    engine.tweens().move_to(*lid, {.x = 1, .time = 0.1f, .on_complete = "liddone"});
    // The same object and name were already reported by call_named above, so this completion adds
    // no second warning.
    engine.tweens().move_to(*bin, {.x = 1, .time = 0.1f, .on_complete = "check_garbag"});
    r->invoke("dustermove", 0.05f);
    r->invoke("dustermove", 0.06f);
    // Twenty steps of 1/60 make about 0.33 seconds, past the delays of 0.05 and 0.06 and the tween
    // time of 0.1.
    for (int i = 0; i < 20; ++i) engine.step(1.0 / 60);

    EXPECT_EQ(r->calls, std::vector<std::string>{"plain"});
    // The order is that of falling due: the immediate call, the delayed call at 0.05 seconds, then
    // the tween's end at 0.1.
    const std::vector<std::string> want = {
        "named call \"check_garbag\" on \"bin\": no script of the object has that method; "
        "nothing was called",
        "delayed call \"dustermove\" on \"bin\": Receiver has no such method; nothing was called",
        "tween completion \"liddone\" on \"lid\": no script of the object has that method; "
        "nothing was called",
    };
    EXPECT_EQ(warned, want);

    // An inactive object is a step skipped on purpose, not a misspelling.
    lid->set_active(false);
    // This name is new for the object, so the unchanged count cannot come from an earlier warning
    // being remembered.
    call_named(lid, "anything");
    EXPECT_EQ(warned.size(), want.size());
}

TEST(FieldTable, PrivateAndStaticFieldsReadAndWriteByName) {
    Engine engine;
    auto* r = engine.scene().create("o")->add<Receiver>();
    const ComponentInfo& info = r->info();
    ASSERT_NE(info.field("secret"), nullptr);
    EXPECT_EQ(info.field("secret")->read(r), 7);
    // A static field belongs to no object, so it is read with a null instance.
    EXPECT_EQ(info.field("shared")->read(nullptr), 3);
    info.field("secret")->write(r, 9, {});
    EXPECT_EQ(info.field("secret")->read(r), 9);
    EXPECT_THROW(info.field("secret")->write(r, "nine", {}), FieldError);
    // A fraction is refused for an int field, not cut to 9.
    EXPECT_THROW(info.field("secret")->write(r, 9.5, {}), FieldError);
    // The addresses are compared: component and registry must share one table, not equal copies.
    EXPECT_EQ(Registry::global().find("Receiver"), &info);
}

}  // namespace
}  // namespace rt
