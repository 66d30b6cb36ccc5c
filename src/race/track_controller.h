#pragma once

#include "engine/component.h"
#include "engine/signal.h"
#include "race/discipline_data.h"

namespace race {

// Registers with the race manager and hears the penalties of the race; the penalty display of
// the computer skiers hangs off it.
class TrackController : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnPenalty(int missedShots);

private:
    engine::ScopedSubscriptions events_;
};

}  // namespace race
