/*
 * Appends each call's text and any collider to separate lists before react runs; pointer calls add
 * no collider, so indexes can differ.
 */
#include "tests/physics/recorder.h"

#include <algorithm>

namespace rt::testing {

RT_REGISTER(Recorder) {}

int Recorder::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void Recorder::note(const std::string& what, BoxCollider* other) {
    calls.push_back(other ? what + ":" + other->object().name() : what);
    if (other) colliders.push_back(other);
    if (react) react(*this, what, other);
}

}  // namespace rt::testing
