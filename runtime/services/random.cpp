#include "runtime/services/random.h"

#include <algorithm>

namespace rt {

int Random::range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(engine_);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // Draw over the closed interval: [min, max] with max reachable.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    const float t = static_cast<float>(d(engine_)) / static_cast<float>(1u << 24);
    // min + (max - min) * 1 can round to just above max; the range promises max at most.
    return std::clamp(min + (max - min) * t, min, max);
}

}  // namespace rt
