#pragma once
// Warnings about the game's own content that do not stop it: each is said once (by its key),
// so a fault met every frame does not flood the output. They go to stderr unless a test or a
// tool takes them.
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace rt {

class Warnings {
public:
    using Sink = std::function<void(const std::string& message)>;
    Warnings();

    // Says `message` unless a warning with this key was said already. True when it was said.
    bool once(const std::string& key, const std::string& message);
    void set_sink(Sink sink);
    // Every message said so far, in order.
    const std::vector<std::string>& said() const { return said_; }

private:
    Sink sink_;
    std::set<std::string> keys_;
    std::vector<std::string> said_;
};

}  // namespace rt
