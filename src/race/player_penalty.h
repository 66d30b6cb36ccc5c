#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/tween.h"

#include <functional>
#include <vector>

namespace race {

class PenaltyCounter;

// The local skier's penalty panel: a marker runs laps of a loop drawing, one lap per missed
// target, beside a countdown. The marker's lap clock runs for the whole race; each penalty
// resumes it and pauses it again when the laps owed so far are done, however many they are.
class PlayerPenalty : public engine::Component {
public:
    engine::Handle<PenaltyCounter> counter;
    engine::Handle<engine::GameObject> pos;
    std::vector<engine::Vector3> waypoints;
    int segmentDuration = 20;
    int currentSteps = 0;
    std::function<void()> callback;
    engine::Tween tween;

    void Play(int missedTargets, std::function<void()> onFinished);
    // Laps the marker has run since the race began.
    int CompletedLaps() const { return tween.CompletedLoops(); }

    // Prepares the marker's lap clock (before the first frame), then hides the panel.
    void Prepare();
    void Start() override;

private:
    void PlaceMarker(float lapProgress);
    void OnLap();
    bool prepared_ = false;
};

}  // namespace race
