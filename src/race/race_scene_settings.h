#pragma once

#include "engine/math.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace race {

// The values the race scene sets on its components (settings asset "RaceScene"): the skier
// templates, the camera, the timeline of a stop at a range, the penalty loop length and the
// race's time limit.
struct RaceSceneSettings {
    float distanceToGround = 1.0f;
    float rotationSpeed = 5.0f;
    float shootingAnimationStartDistance = 2.0f;
    // Authored delays of the clip events of the skier animation: from `EnterRange` to the event
    // that starts the camera's zoom, and from `LeaveRange` to the hand-over back to skiing.
    float enterRangeEventDelay = 0.8f;
    float leaveRangeEventDelay = 0.6f;
    engine::Vector3 colliderSize{0.6f, 1.8f, 0.6f};

    engine::Vector3 cameraOffset{-6.0f, 3.0f, -8.0f};
    // The rig's rotation in the race (Euler degrees): it looks down at the skier and along the
    // track. The zoom to a stand straightens it and the zoom back restores it.
    engine::Vector3 rigRotation{10.0f, 30.0f, 0.0f};
    float timeToZoomIn = 1.0f;
    float timeToChangeTarget = 0.3f;
    float shootingZoom = 20.0f;
    float normalZoom = 60.0f;

    float automaticShootTime = 2.0f;
    int shotsPerRange = 5;
    float pauseAfterLastShot = 0.5f;
    int segmentDuration = 20;

    // Game seconds after which a race that has not ended is given up with an error: generous,
    // several times the longest race, so only a race that cannot end ever meets it.
    float raceTimeLimit = 3600.0f;

    static RaceSceneSettings FromJson(const nlohmann::json& json);
    // The shipped asset; the defaults above when it cannot be read (the reason is logged).
    static RaceSceneSettings Load();
};

}  // namespace race
