#pragma once

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/signal.h"
#include "engine/tween.h"

#include <vector>

namespace race {

// The race camera rig. It follows the local skier after its intro clip, flies to the stand and
// narrows its view when the skier has stopped (and then hands the race to shooting), and flies
// back when the range is done (and then lets the skier ski on).
class BiathlonCamera : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Handle<engine::GameObject> target;
    engine::Vector3 cameraOffset{-6.0f, 3.0f, -8.0f};
    float shootingZoom = 20.0f;
    float timeToZoomIn = 1.0f;
    float fieldOfView = 60.0f;
    float normalZoom = 60.0f;
    bool followPlayer = false;
    engine::Quaternion cachedRotation{1, 0, 0, 0};
    engine::Vector3 cachedPosition{0.0f};
    // The slide to the next target and the aim follow.
    float timeToChangeTarget = 0.3f;
    engine::Ease tweenType = engine::Ease::OutQuad;
    // The shake of the rig's own camera at every shot.
    float duration = 0.2f;
    float streghtX = 0.0015f;
    float streghtY = 0.0015f;
    int vibratio = 10;
    float randomness = 90.0f;
    bool smooth = true;
    engine::Handle<engine::GameObject> _camera;

    // The zoom's blend factor by progress (a straight line unless the scene sets key points).
    float ZoomCurve(float progress) const { return progress; }

    void ZoomIn();
    void ZoomOut();
    void ChangeTarget();
    void ChangeAimTarget();
    void ShakeCamera();
    void OnStartAnimationEnd();
    void OnAnimationEvent(const std::string& function) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    std::uint32_t shakesStarted_ = 0;  // shots shaken so far in this race
    engine::ScopedSubscriptions events_;
    engine::Tween slide_;
};

}  // namespace race
