/*
 * Turns world points into screen pixels. RaceScreenPoint finds the camera by going from the
 * gameplay manager to its scene, to the rig and to the rig's child object, giving no point if a
 * link is absent, then leaves the arithmetic to ProjectToScreen.
 */
#include "race/camera_projection.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/ui/screen.h"
#include "race/biathlon_camera.h"
#include "race/gameplay_manager.h"

#include <cmath>

namespace race {

std::optional<engine::Vector2> ProjectToScreen(const engine::Vector3& world, const engine::Vector3& position,
                                               const engine::Quaternion& rotation, float fieldOfView) {
    const engine::Vector3 local = glm::inverse(rotation) * (world - position);
    const float halfView = std::tan(fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    // The negated comparisons also reject NaN, which would pass a plain "<= 0" test; the divisions
    // below need both values positive.
    if (!(local.z > 0.0f) || !(halfView > 0.0f) || !std::isfinite(halfView)) return std::nullopt;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const float aspect = height > 0.0f ? width / height : 1.0f;
    const float x = local.x / (local.z * halfView * aspect);
    const float y = local.y / (local.z * halfView);
    // With a 90 degree field of view on 1920x1080, a local point (0, 10, 10) has x = 0 and y = 1
    // and lands at pixel (960, 0), the middle of the top edge.
    return engine::Vector2((x + 1.0f) * 0.5f * width, (1.0f - y) * 0.5f * height);
}

std::optional<engine::Vector2> RaceScreenPoint(const engine::Vector3& world) {
    GameplayManager* manager = GameplayManager::instance();
    engine::Scene* scene = manager ? manager->gameObject().scene() : nullptr;
    BiathlonCamera* rig = scene ? scene->FindObjectOfType<BiathlonCamera>() : nullptr;
    engine::GameObject* camera = rig ? rig->gameObject().FindChild("AimView/MainCamera") : nullptr;
    if (!camera) return std::nullopt;
    return ProjectToScreen(world, camera->transform().position(), camera->transform().rotation(), rig->fieldOfView);
}

}  // namespace race
