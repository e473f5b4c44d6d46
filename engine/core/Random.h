#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one source of randomness; tests seed it to replay a run.
class Random {
public:
    static Random& instance();

    void seed(uint32_t value) { _engine.seed(value); }
    // A whole number in [low, high], both included.
    int between(int low, int high);
    // A number in [0, 1).
    float unit();
    // A number in [-1, 1).
    float signedUnit() { return unit() * 2.0f - 1.0f; }
    // 32 random bits, like the C library's arc4random.
    uint32_t next() { return static_cast<uint32_t>(_engine()); }

private:
    Random();
    std::mt19937 _engine;
};

}  // namespace engine
