#pragma once

#include <cstdint>

namespace race {

// The random numbers of the race's looks and sounds (the wind loop's draw, the shot shake).
// They come from a stream of their own, so what a player sees and hears never moves the
// race's results, which follow the engine's seeded stream alone.
class PresentationRandom {
public:
    static void InitState(std::uint32_t seed);
    // A real number in [0, 1].
    static float Value();
    // A real number between min and max.
    static float Range(float min, float max);
    // A fresh 32-bit seed, for a generator that a single effect keeps.
    static std::uint32_t Seed();
};

}  // namespace race
