#pragma once

#include "engine/math.h"
#include "profile/service_link.h"

namespace race {

// What the race's own pieces ask of the race HUD: the flying "+" text of a collected boost
// pick-up, from the pick-up's place on the screen.
class RaceHudHooks {
public:
    virtual ~RaceHudHooks() = default;
    // `screenPosition`: the pick-up's point on the screen (x, y in screen coordinates, see
    // engine::Screen), as the race camera shows it.
    virtual void AttractBoost(const engine::Vector3& /*screenPosition*/) {}
};

using RaceHudLink = ServiceLink<RaceHudHooks>;

}  // namespace race
