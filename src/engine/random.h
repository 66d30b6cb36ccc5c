#pragma once

#include <cstdint>

namespace engine {

// The one process-wide source of random numbers. Draws are uniform. Until
// `InitState` is called the source is seeded from the operating system; after
// `InitState(seed)` the sequence of draws is the same for the same seed.
// Safe to call from any thread (one lock guards the state).
class Random {
public:
    static void InitState(std::uint32_t seed);

    // An integer in [min, max): the upper end is excluded, so Range(0, 100) gives
    // 0 to 99. Returns `min` when max <= min.
    static int Range(int min, int max);
    // A real number between min and max, both ends included.
    static float Range(float min, float max);
    // A real number in [0, 1], both ends included.
    static float Value();

    // How one 32-bit draw maps onto the ranges above (exposed so that the ends of
    // each range can be checked exactly).
    static int IntFromBits(std::uint32_t bits, int min, int max);
    static float UnitFromBits(std::uint32_t bits);
    static float FloatFromBits(std::uint32_t bits, float min, float max);
};

}  // namespace engine
