/*
 * Draws from a single Mersenne Twister that starts from random_device, so runs differ until seed()
 * is called.
 */
#include "engine/core/Random.h"

namespace engine {

Random& Random::instance() {
    static Random random;
    return random;
}

Random::Random() : _engine(std::random_device{}()) {}

int Random::between(int low, int high) {
    // The distribution requires low <= high; this case returns low without using up a draw.
    if (high <= low) return low;
    return std::uniform_int_distribution<int>(low, high)(_engine);
}

float Random::unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(_engine); }

}  // namespace engine
