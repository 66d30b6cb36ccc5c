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
    // The points of the loop drawing, in running order.
    std::vector<engine::Handle<engine::GameObject>> waypoints;
    int segmentDuration = 20;
    int currentSteps = 0;
    std::function<void()> callback;
    engine::Tween tween;

    void Play(int missedTargets, std::function<void()> onFinished);
    // Laps the marker has run since the race began.
    int CompletedLaps() const { return tween.CompletedLoops(); }

    // Prepares the marker's lap clock and its path (before the first frame), then hides the panel.
    void Prepare();
    void Start() override;

    // The marker's place on its path a fraction of a lap along, where the panel lays it out.
    engine::Vector3 PointAt(float lapProgress) const;
    static constexpr int kPathResolution = 10;

private:
    void PreparePath();
    void PlaceMarker(float lapProgress);
    void OnLap();
    bool prepared_ = false;
    // The Catmull-Rom curve through the waypoints, sampled evenly per segment, in the space the
    // marker is laid out in (its parent's), with the length run up to each sample: the marker
    // moves at an even speed along it and stays on the drawing whatever the window's size.
    std::vector<engine::Vector3> samples_;
    std::vector<float> lengths_;
};

}  // namespace race
