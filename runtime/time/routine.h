#pragma once
// Routines: script code that waits, written as C++20 coroutines.
//
//     rt::Routine Pump::drain() {
//         co_await rt::seconds(0.5f);        // game seconds
//         co_await rt::next_frame();
//         co_await rt::real_seconds(1.0f);   // real seconds, also while the game is paused
//         co_await fill(3);                  // another routine, run to its end
//     }
//
// A routine runs at once up to its first wait; the scheduler resumes it from then on.
#include <exception>
#include <memory>
#include "runtime/time/coroutine.h"

namespace rt {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds };

// What a routine waits for; shared by a routine and the routines it awaits.
struct RoutineState {
    WaitKind wait = WaitKind::None;
    double until = 0;  // clock value at which the wait ends
    long after_frame = 0;
    double wait_seconds = 0;
    bool finished = false;
    coro::coroutine_handle<> leaf;  // the innermost routine that waits
};

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
        coro::coroutine_handle<> continuation;
        bool starting = false;  // running inside the caller's co_await, up to its first wait

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // Resumes the caller itself instead of handing it back to the compiler (symmetric
        // transfer): that needs tail calls, which WebAssembly in older browsers lacks.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (!p.continuation) {
                    p.state->finished = true;
                    return;
                }
                p.state->leaf = p.continuation;
                // Finished while the caller's co_await was still starting it: the caller goes
                // on when that returns.
                if (p.starting) return;
                // Finished after a wait: the caller goes on from here. It may destroy this
                // frame, so nothing here touches it afterwards.
                coro::coroutine_handle<> caller = p.continuation;
                caller.resume();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    const std::shared_ptr<RoutineState>& state() const { return h_.promise().state; }
    // Starts the routine: it runs until its first wait or its end.
    void begin() {
        state()->leaf = h_;
        h_.resume();
    }

    // Awaiting a routine from another runs it inside the caller's wait state.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class P>
    bool await_suspend(coro::coroutine_handle<P> caller) noexcept {
        promise_type& p = h_.promise();
        p.state = caller.promise().state;
        p.continuation = caller;
        p.state->leaf = h_;
        p.starting = true;
        h_.resume();
        p.starting = false;
        return !h_.done();  // finished without waiting: the caller goes straight on
    }
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// The waits a routine can make.
struct Wait {
    WaitKind kind;
    double seconds = 0;

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) noexcept {
        auto& st = *h.promise().state;
        st.wait = kind;
        st.wait_seconds = seconds;
        st.until = -1;  // the scheduler fixes the deadline from the clocks
        st.leaf = h;
    }
    void await_resume() const noexcept {}
};

inline Wait next_frame() {
    return {WaitKind::NextFrame};
}
inline Wait seconds(float s) {
    return {WaitKind::GameSeconds, s};
}
inline Wait real_seconds(float s) {
    return {WaitKind::RealSeconds, s};
}

}  // namespace rt
