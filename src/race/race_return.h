#pragma once

#include "engine/routine.h"

namespace engine {
class Component;
}

namespace race {

// The four ways back from the race scene after the local skier's finish (or, in the second
// tutorial race, anybody's): each waits 5 seconds of game time, loads its scene beside the
// race, hands the race over and unloads the race scene. They run on the finish line, so they
// end with the race scene.
class RaceReturn {
public:
    enum class Kind { Normal, Tournament, Championship, Tutorial };

    static constexpr float kWait = 5.0f;
    static constexpr int kHomeBuildIndex = 1;
    static constexpr int kTutorialBuildIndex = 6;

    RaceReturn() = delete;
    static engine::RoutineHandle Start(engine::Component& owner, Kind kind);
};

}  // namespace race
