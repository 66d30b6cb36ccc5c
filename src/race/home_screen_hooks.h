#pragma once

#include "engine/routine.h"
#include "profile/service_link.h"

namespace race {

// The home screen's end-of-race routines, which the race reaches after its finish without
// depending on the home screen: the home screen's manager registers itself through
// HomescreenManagerLink when its scene loads. Each End routine is started by the call; the
// race waits for its end before it unloads itself.
class HomescreenManagerHooks {
public:
    virtual ~HomescreenManagerHooks() = default;
    virtual engine::RoutineHandle EndPMduel() = 0;
    virtual engine::RoutineHandle EndTournamentPMduel() = 0;
    virtual void OpenTournaments() = 0;
    virtual engine::RoutineHandle EndChampionshipDuel() = 0;
};

using HomescreenManagerLink = ServiceLink<HomescreenManagerHooks>;

}  // namespace race
