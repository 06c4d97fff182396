#pragma once
// The game's random draws, from one seeded source so that a run can be repeated.
#include <cstdint>
#include <random>

namespace rt {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }
    // An integer in [min, max): the upper bound is excluded. Returns min when the range is empty.
    int range(int min, int max);
    // A float in [min, max]: both ends included.
    float range(float min, float max);

private:
    std::mt19937_64 engine_;
};

}  // namespace rt
