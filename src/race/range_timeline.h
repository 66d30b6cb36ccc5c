#pragma once

#include "engine/component.h"
#include "engine/signal.h"

namespace race {

// The local skier's time at a range while no shooting controls drive it: once the camera hands
// over, every shot comes as the automatic shot would (a hit every automaticShootTime seconds),
// then the range ends as shooting ends it (back to waiting for the camera, a pause, the range's
// penalty count outside Individual races, and the end of shooting that zooms the camera out).
class RangeTimeline : public engine::Component {
public:
    float automaticShootTime = 2.0f;
    int shotsPerRange = 5;
    float pauseAfterLastShot = 0.5f;
    int rangesDone = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScopedSubscriptions events_;
};

}  // namespace race
