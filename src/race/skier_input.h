#pragma once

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

    ShootingHandler* shooting() const { return shooting_; }
    BoostHandler* boost() const { return boost_; }
    LocalPlayer* skier() const;

private:
    ShootingHandler* shooting_ = nullptr;
    BoostHandler* boost_ = nullptr;
};

}  // namespace race
