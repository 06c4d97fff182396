#pragma once
// Runs a piece of a test in a child process and waits for it a few seconds at most, so a read
// that would hang for ever fails the test instead of hanging it. The child's answer is its exit
// code: what it checked can only be true or false.
#include <chrono>
#include <functional>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rt_test {

enum class Outcome { passed, failed, hung };

inline Outcome finishes_within(std::chrono::milliseconds limit,
                               const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        bool ok = false;
        try {
            ok = check();
        } catch (...) {
        }
        ::_exit(ok ? 0 : 1);
    }
    if (child < 0) return Outcome::failed;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return Outcome::hung;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::passed : Outcome::failed;
}

inline const char* to_string(Outcome o) {
    return o == Outcome::passed ? "passed" : o == Outcome::failed ? "failed" : "hung";
}

}  // namespace rt_test
