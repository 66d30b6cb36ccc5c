#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/physics.h"

#include <vector>

namespace race {

// The finish: every skier that crosses it finishes at the next of the finish spots in turn.
class FinishLine : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> finishPositions;
    int nextPosition = 0;
    int finishedCount = 0;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace race
