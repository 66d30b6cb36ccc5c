/*
 * Blends colours linearly between keys and holds the end colours outside them; NaN gives the
 * first.
 */
#include "presentation/color_gradient.h"

#include <cmath>

engine::Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return engine::Color(1.0f);
    if (std::isnan(t) || t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& [p1, c1] = keys[i];
        const auto& [p0, c0] = keys[i - 1];
        if (t <= p1) {
            const float span = p1 - p0;
            // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25, a quarter of the way.
            const float f = span > 0.0f ? (t - p0) / span : 1.0f;
            return c0 + (c1 - c0) * f;
        }
    }
    return keys.back().second;
}
