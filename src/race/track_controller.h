#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/signal.h"
#include "race/discipline_data.h"

namespace race {

// Registers with the race manager and hears the penalties of the race; the penalty display of
// the computer skiers hangs off it.
class TrackController : public engine::Component {
public:
    // Where GetPenaltyTrack places its copy: out of sight of the race.
    static constexpr float kPenaltyTrackX = 0.0f, kPenaltyTrackY = 200.0f, kPenaltyTrackZ = -500.0f;

    // The template of the penalty display (a developer aid; the race scene builds its own).
    engine::Prefab penaltyController;

    // Places a copy of `penaltyController` and returns it; none without a template.
    engine::GameObject* GetPenaltyTrack();

    void OnEnable() override;
    void OnDisable() override;
    void OnPenalty(int missedShots);

private:
    engine::ScopedSubscriptions events_;
};

}  // namespace race
