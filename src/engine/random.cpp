#include "engine/random.h"

#include <cmath>
#include <mutex>
#include <random>

namespace engine {
namespace {

// xorshift128 (Marsaglia): small, fast and identical on every platform, so a seed
// gives the same draws everywhere.
class Generator {
public:
    Generator() {
        std::random_device device;
        Seed((static_cast<std::uint64_t>(device()) << 32) | device());
    }

    void Seed(std::uint64_t seed) {
        // splitmix64 spreads the seed over the whole state; the state is never all
        // zero, which xorshift cannot leave.
        std::uint64_t z = seed;
        auto next = [&z] {
            z += 0x9E3779B97F4A7C15ull;
            std::uint64_t r = z;
            r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9ull;
            r = (r ^ (r >> 27)) * 0x94D049BB133111EBull;
            return r ^ (r >> 31);
        };
        const std::uint64_t a = next();
        const std::uint64_t b = next();
        state_[0] = static_cast<std::uint32_t>(a);
        state_[1] = static_cast<std::uint32_t>(a >> 32);
        state_[2] = static_cast<std::uint32_t>(b);
        state_[3] = static_cast<std::uint32_t>(b >> 32);
        if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) {
            state_[0] = 1;
        }
    }

    std::uint32_t Next() {
        std::uint32_t t = state_[0] ^ (state_[0] << 11);
        state_[0] = state_[1];
        state_[1] = state_[2];
        state_[2] = state_[3];
        state_[3] = state_[3] ^ (state_[3] >> 19) ^ t ^ (t >> 8);
        return state_[3];
    }

private:
    std::uint32_t state_[4] = {};
};

std::mutex& GeneratorMutex() {
    static std::mutex mutex;
    return mutex;
}

Generator& TheGenerator() {
    static Generator generator;
    return generator;
}

std::uint32_t Draw() {
    std::lock_guard lock(GeneratorMutex());
    return TheGenerator().Next();
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    std::lock_guard lock(GeneratorMutex());
    TheGenerator().Seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    return IntFromBits(Draw(), min, max);
}

float Random::Range(float min, float max) { return FloatFromBits(Draw(), min, max); }

float Random::Value() { return UnitFromBits(Draw()); }

int Random::IntFromBits(std::uint32_t bits, int min, int max) {
    if (max <= min) {
        return min;
    }
    // Scale the draw onto the span by a 64-bit multiply: bits 0 gives min and the
    // largest draw gives max - 1.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t offset = (static_cast<std::uint64_t>(bits) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::UnitFromBits(std::uint32_t bits) { return static_cast<float>(static_cast<double>(bits) / 4294967295.0); }

float Random::FloatFromBits(std::uint32_t bits, float min, float max) {
    // std::lerp gives exactly `max` at t = 1, which min + (max - min) * t does not always.
    return std::lerp(min, max, UnitFromBits(bits));
}

}  // namespace engine
