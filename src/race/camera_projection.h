#pragma once

#include "engine/math.h"

#include <optional>

namespace race {

// Where a world point shows on the race camera's picture: the main camera (the rig's aim view)
// with the rig's field of view, over the whole screen. Screen coordinates (pixels from the
// top-left, y down, see engine::Screen); none for a point behind the camera or when the race
// scene has no camera.
std::optional<engine::Vector2> RaceScreenPoint(const engine::Vector3& world);

// The same for a camera at `position` with `rotation` (looking along its +z) and a vertical
// field of view in degrees.
std::optional<engine::Vector2> ProjectToScreen(const engine::Vector3& world, const engine::Vector3& position,
                                               const engine::Quaternion& rotation, float fieldOfView);

}  // namespace race
