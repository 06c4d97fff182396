#pragma once
// Content problems (a missing image, a missing font) are told once each, not every frame.
#include <functional>
#include <set>
#include <string>

namespace rt::sdl {

class ProblemReport {
public:
    using Sink = std::function<void(const std::string&)>;
    // The default sink writes "tidyup: <message>" to stderr.
    explicit ProblemReport(Sink sink = {});

    // Tells `message` the first time `key` comes up; later calls with that key say nothing.
    void once(const std::string& key, const std::string& message);
    int told() const { return told_; }

private:
    Sink sink_;
    std::set<std::string> seen_;
    int told_ = 0;
};

}  // namespace rt::sdl
