/*
 * Passes a warning to the sink the first time its key is seen and remembers the text.
 */
#include "runtime/services/warnings.h"

#include <iostream>

namespace rt {

namespace {
void to_stderr(const std::string& message) {
    std::cerr << "tidyup: " << message << '\n';
}
}  // namespace

Warnings::Warnings() : sink_(to_stderr) {}

bool Warnings::once(const std::string& key, const std::string& message) {
    // The key alone decides: a different message under a known key is dropped.
    if (!keys_.insert(key).second) return false;
    said_.push_back(message);
    sink_(message);
    return true;
}

void Warnings::set_sink(Sink sink) {
    // An empty sink brings stderr back, so sink_ can be called without a check.
    sink_ = sink ? std::move(sink) : Sink(to_stderr);
}

}  // namespace rt
