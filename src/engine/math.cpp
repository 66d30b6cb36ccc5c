/*
 * Computes scaled Perlin noise and converts between Euler degrees and quaternions.
 */
#include "engine/math.h"

#include <glm/gtc/noise.hpp>

namespace engine {

// Raw noise of -0.5 becomes 0.25; the clamp catches results straying past the nominal range.
float Mathf::PerlinNoise(float x, float y) { return Clamp01(glm::perlin(glm::vec2(x, y)) * 0.5f + 0.5f); }

Quaternion EulerDegrees(const Vector3& degrees) {
    const Vector3 r = degrees * Mathf::Deg2Rad;
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 ToEulerDegrees(const Quaternion& q) { return glm::degrees(glm::eulerAngles(q)); }

}  // namespace engine
