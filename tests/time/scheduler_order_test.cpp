// Order within one frame: delayed calls that fall due together, and routines that wait for
// the next frame or for no time at all.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/engine.h"
#include "runtime/script/script.h"

namespace rt {
namespace {

class Steps : public Script {
    RT_COMPONENT(Steps)
public:
    std::vector<std::string> log;
    void a() { log.push_back("a"); }
    void b() { log.push_back("b"); }
    void c() { log.push_back("c"); }
    void stop_b() {
        log.push_back("stop_b");
        cancel_invoke("b");
    }
    void again() {
        log.push_back("again");
        invoke("a", 0);
    }
};
RT_REGISTER(Steps) {
    c.method("a", &Steps::a);
    c.method("b", &Steps::b);
    c.method("c", &Steps::c);
    c.method("stop_b", &Steps::stop_b);
    c.method("again", &Steps::again);
}

struct FrameOrder : ::testing::Test {
    Engine engine;
    Steps* s = engine.scene().create("steps")->add<Steps>();
    long frame() const { return const_cast<Engine&>(engine).clock().frame(); }
};

TEST_F(FrameOrder, DelayedCallsDueTogetherRunByDueTimeThenAsked) {
    // Many calls with one due time: an unstable sort would shuffle them.
    std::vector<std::string> want;
    for (int k = 0; k < 40; ++k) {
        const char* m = k % 3 == 0 ? "a" : k % 3 == 1 ? "b" : "c";
        s->invoke(m, 0.2f);
        want.push_back(m);
    }
    engine.step(0.5);
    EXPECT_EQ(s->log, want);

    // Asked in another order than they fall due, all due in one long frame.
    s->log.clear();
    s->invoke("c", 0.3f);
    engine.step(1.0 / 60);
    s->invoke("b", 0.2f);
    s->invoke("a", 0.2f);
    engine.step(1.0);
    EXPECT_EQ(s->log, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(FrameOrder, ACallOfTheSamePassCanCancelOrAskForOthers) {
    s->invoke("stop_b", 0.1f);
    s->invoke("b", 0.1f);      // due with stop_b, cancelled by it before its turn
    s->invoke("again", 0.1f);  // asks for "a" at once: next frame, not in this pass
    engine.step(0.2);
    EXPECT_EQ(s->log, (std::vector<std::string>{"stop_b", "again"}));
    EXPECT_FALSE(s->is_invoking("b"));
    EXPECT_TRUE(s->is_invoking("a"));
    engine.step(1.0 / 60);
    EXPECT_EQ(s->log, (std::vector<std::string>{"stop_b", "again", "a"}));
}

// Each routine logs the frames it was resumed in; none may appear twice.
class Looper : public Script {
    RT_COMPONENT(Looper)
public:
    std::map<std::string, std::vector<long>> resumed;
    long frame() { return engine().clock().frame(); }

    Routine every_frame() {
        for (;;) {
            co_await next_frame();
            resumed["next_frame"].push_back(frame());
            // Started while the scheduler goes through its routines.
            start_routine(once("started in a pass"));
        }
    }
    Routine no_time() {
        for (;;) {
            co_await seconds(0);
            resumed["seconds(0)"].push_back(frame());
        }
    }
    Routine restarting() {
        co_await seconds(0);
        resumed["restarting"].push_back(frame());
        start_routine(restarting());  // the same wait again, asked from inside the pass
    }
    Routine once(std::string name) {
        const long begun = frame();
        co_await seconds(0);
        if (frame() == begun) resumed["resumed in the frame it began"].push_back(frame());
        resumed[name].push_back(frame());
    }
    void update() override { start_routine(once("started in update")); }
};
RT_REGISTER(Looper) {}

TEST_F(FrameOrder, ARoutineIsResumedAtMostOnceAFrame) {
    auto* l = engine.scene().create("looper")->add<Looper>();
    l->start_routine(l->every_frame());
    l->start_routine(l->no_time());
    l->start_routine(l->restarting());
    constexpr int kFrames = 10;
    for (int i = 0; i < kFrames; ++i) engine.step(1.0 / 60);

    EXPECT_EQ(l->resumed.count("resumed in the frame it began"), 0u);
    for (const auto& [name, frames] : l->resumed) {
        SCOPED_TRACE(name);
        for (size_t k = 1; k < frames.size(); ++k) EXPECT_LT(frames[k - 1], frames[k]);
    }
    // The long-lived ones go on every frame, not less often either.
    EXPECT_EQ(l->resumed["next_frame"].size(), size_t{kFrames});
    EXPECT_EQ(l->resumed["seconds(0)"].size(), size_t{kFrames});
    EXPECT_EQ(l->resumed["restarting"].size(), size_t{kFrames});
}

}  // namespace
}  // namespace rt
