#pragma once
// A script that records the completion calls that reach it, for the tween tests.
#include <functional>
#include <vector>

#include "runtime/engine.h"
#include "runtime/script/script.h"

namespace rt::tween_test {

class TweenProbe : public Script {
    RT_COMPONENT(TweenProbe)
public:
    struct Call {
        double game_time;
        Arg arg;
    };
    std::vector<Call> calls;
    // Runs inside the completion call, after it is recorded.
    std::function<void()> on_call;

    void done() { record({}); }
    void done_int(int n) { record(n); }
    void done_float(float f) { record(f); }
    void done_text(std::string s) { record(std::move(s)); }
    void done_object(GameObject* o) { record(ObjectHandle(o)); }
    int count() const { return static_cast<int>(calls.size()); }

private:
    void record(Arg a) {
        calls.push_back({engine().clock().game_seconds(), std::move(a)});
        if (on_call) on_call();
    }
};

// An engine with one object carrying a probe, stepped by hand.
struct TweenFixture {
    Engine engine;
    GameObject* object = engine.scene().create("thing");
    TweenProbe* probe = object->add<TweenProbe>();

    TweenSystem& tweens() { return engine.tweens(); }
    void run_for(double seconds, double dt) {
        // Whole frames only, so the sum of the steps is exactly `seconds` when dt divides it.
        const long frames = std::lround(seconds / dt);
        for (long i = 0; i < frames; ++i) engine.step(dt);
    }
};

}  // namespace rt::tween_test
