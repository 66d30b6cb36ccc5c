#pragma once

#include "engine/handle.h"
#include "race/boost_handler.h"
#include "race/shooting_handler.h"
#include "race/shooting_stage.h"

namespace race {

class BoostHandler;
class LocalPlayer;
class ShootingHandler;

// The local skier's controls, as one interface: the HUD's buttons, the tutorial and tests all
// drive the skier through it. Each control acts as its button would: the shoot control does
// nothing while the heart rate keeps it disabled, the hold-breath control only while breath
// holding is allowed, the boost control only while boosting is.
class SkierInput {
public:
    SkierInput() = default;
    SkierInput(ShootingHandler* shooting, BoostHandler* boost) : shooting_(shooting), boost_(boost) {}
    // The controls of the running race (its race manager's scene); empty when there is none.
    static SkierInput OfCurrentRace();

    void BoostPress(bool down);
    void HoldBreath(bool down);
    void Shoot();
    void Nudge(AimMovement movement);

    // The controls while they exist: a race scene that is gone leaves them unset.
    ShootingHandler* shooting() const { return shooting_.Get(); }
    BoostHandler* boost() const { return boost_.Get(); }
    LocalPlayer* skier() const;

private:
    engine::Handle<ShootingHandler> shooting_;
    engine::Handle<BoostHandler> boost_;
};

}  // namespace race
