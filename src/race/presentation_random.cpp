#include "race/presentation_random.h"

#include <random>

namespace race {

namespace {
// Main thread only, like everything that draws from it.
std::mt19937& Stream() {
    static std::mt19937 stream(20261229u);
    return stream;
}
}  // namespace

void PresentationRandom::InitState(std::uint32_t seed) { Stream().seed(seed); }

float PresentationRandom::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Stream()); }

float PresentationRandom::Range(float min, float max) { return min + (max - min) * Value(); }

std::uint32_t PresentationRandom::Seed() { return static_cast<std::uint32_t>(Stream()()); }

}  // namespace race
