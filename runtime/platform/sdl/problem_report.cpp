/*
 * Remembers reported keys in a set, so a repeated key never reaches the sink.
 */
#include "runtime/platform/sdl/problem_report.h"

#include <iostream>

namespace rt::sdl {

ProblemReport::ProblemReport(Sink sink) : sink_(std::move(sink)) {
    // Calling an empty std::function would throw.
    if (!sink_) sink_ = [](const std::string& m) { std::cerr << "tidyup: " << m << '\n'; };
}

void ProblemReport::once(const std::string& key, const std::string& message) {
    if (!seen_.insert(key).second) return;
    ++told_;
    sink_(message);
}

}  // namespace rt::sdl
