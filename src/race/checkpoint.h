#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/physics.h"

#include <vector>

namespace race {

// A split point on the track: each skier that passes it produces a split (its time, live
// position and misses). The enabled checkpoints are listed in track order once started.
class Checkpoint : public engine::Component {
public:
    static inline std::vector<engine::Handle<Checkpoint>> checkpoints;

    // Orders the list by x, keeping the order of equal x (every checkpoint does it before its
    // first frame; the race manager also does it once the track is placed).
    static void SortCheckpoints();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace race
