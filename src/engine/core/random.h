#pragma once
#include <cmath>
#include <cstdint>
#include <random>

namespace vb {

// The world's one seedable source of uniform random numbers.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
    void reseed(std::uint32_t seed) { engine_.seed(seed); }

    // lo inclusive, hi exclusive; returns lo when the range is empty.
    int range(int lo, int hi);
    int range_inclusive(int lo, int hi);
    // Both ends inclusive.
    float range(float lo, float hi);
    // [0, 1].
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937 engine_;
};

}  // namespace vb
