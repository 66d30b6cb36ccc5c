#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/physics.h"
#include "engine/routine.h"

#include <vector>

namespace race {

// The finish: every skier that crosses it finishes at the next of the finish spots in turn,
// its result goes into the match record and the race hears `OnFinished`. The local skier's
// crossing starts the way back to the menus (in the second tutorial race, anybody's does).
class FinishLine : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> finishPositions;
    int nextPosition = 0;
    int finishedCount = 0;
    // The way back once started (one per race).
    engine::RoutineHandle menuReturn;
    bool returnStarted = false;
    // False keeps the race scene after the finish (automation, which has no menus to go to).
    bool handsOver = true;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void StartReturns(engine::GameObject& crosser);
};

}  // namespace race
