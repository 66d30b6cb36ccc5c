/*
 * Turns a heart rate into a pulsing icon: SetCurrentHr maps the rate to a scale and a speed, and
 * Update steps the pulse back and forth with them.
 */
#include "race/heart_beat.h"

#include "engine/runtime.h"
#include "engine/transform.h"
#include "profile/extension_methods.h"
#include "race/gameplay_manager.h"

namespace race {

namespace {
// The range is 85 to 130 until a manager with local attributes exists.
void Limits(float& lo, float& hi) {
    lo = 85.0f;
    hi = 130.0f;
    if (GameplayManager* manager = GameplayManager::instance())
        if (manager->localPlayerAttributes) {
            lo = manager->localPlayerAttributes->minHeartRate;
            hi = manager->localPlayerAttributes->maxHeartRate;
        }
}
}  // namespace

void HeartBeat::Start() {
    float lo, hi;
    Limits(lo, hi);
    SetCurrentHr(lo);
}

void HeartBeat::SetCurrentHr(float hr) {
    if (test) hr = testingHr;
    float lo, hi;
    Limits(lo, hi);
    scale = ExtensionMethods::Remap(hr, lo, hi, minScale, maxScale);
    speed = ExtensionMethods::Remap(hr, lo, hi, minSpeed, maxSpeed);
}

void HeartBeat::Step(float dt) {
    const float factor = curve ? curve(animationProgress) : 1.0f;
    transform().SetLocalScale(engine::Vector3(scale * factor, scale * factor, 1.0f));
    // Direction turns only at the ends, so progress can overshoot by a step: with speed 3 and dt
    // 0.1, 0.9 goes to 1.2, then back to 0.9.
    if (animationProgress >= 1.0f) isForward = false;
    else if (animationProgress <= 0.0f) isForward = true;
    animationProgress += (isForward ? 1.0f : -1.0f) * dt * speed;
}

void HeartBeat::Update() { Step(engine::Time::deltaTime()); }

}  // namespace race
