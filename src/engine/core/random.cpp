#include "engine/core/random.h"

namespace vb {

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(engine_);
}

int Random::range_inclusive(int lo, int hi) {
    if (hi < lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

float Random::range(float lo, float hi) {
    if (hi <= lo) return lo;
    // uniform_real_distribution excludes hi; nudge so that the upper end is reachable.
    return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.0f))(engine_);
}

}  // namespace vb
