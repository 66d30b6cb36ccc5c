#pragma once

#include <cstdint>
#include <limits>

namespace engine {

// Sums and differences of times that come from outside (a server date, a stored moment) held at
// the ends of the 64-bit range instead of overflowing: an unreadable date is kept as the earliest
// moment, and "now" minus it must still read as "long ago".
inline std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

inline std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace engine
