#include "race/race_input_policy.h"

#include "race/boost_handler.h"
#include "race/local_player.h"
#include "race/shooting_handler.h"
#include "race/shooting_stage.h"
#include "race/skier_input.h"

#include <cstdlib>

namespace race {

std::optional<RaceInputPolicy> RaceInputPolicy::Parse(const std::string& text) {
    if (text == "idle") return RaceInputPolicy(Kind::Idle);
    if (text == "boost") return RaceInputPolicy(Kind::Boost);
    if (text == "clean") return RaceInputPolicy(Kind::Clean);
    if (text == "best") return RaceInputPolicy(Kind::Best);
    const std::string prefix = "miss:";
    if (text.rfind(prefix, 0) != 0 || text.size() == prefix.size() || text.size() > prefix.size() + 3)
        return std::nullopt;
    const std::string digits = text.substr(prefix.size());
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    const int k = std::atoi(digits.c_str());
    if (k > 100) return std::nullopt;
    return RaceInputPolicy(Kind::Miss, k);
}

std::string RaceInputPolicy::Name() const {
    switch (kind) {
    case Kind::Idle: return "idle";
    case Kind::Boost: return "boost";
    case Kind::Clean: return "clean";
    case Kind::Miss: return "miss:" + std::to_string(misses);
    case Kind::Best: return "best";
    }
    return "idle";
}

void RaceInputPolicy::Drive(SkierInput& input) {
    LocalPlayer* skier = input.skier();
    if (!skier) return;
    switch (kind) {
    case Kind::Idle: return;
    case Kind::Boost: Boost(input); return;
    case Kind::Best:
        Boost(input);
        if (skier->playerState == GameState::SHOOTING) ShootClean(input);
        return;
    case Kind::Clean:
        if (skier->playerState == GameState::SHOOTING) ShootClean(input);
        return;
    case Kind::Miss:
        if (skier->playerState != GameState::SHOOTING) return;
        if (WideShotDue(input)) ShootWide(input);
        else ShootClean(input);
        return;
    }
}

void RaceInputPolicy::Boost(SkierInput& input) {
    LocalPlayer* skier = input.skier();
    BoostHandler* boost = input.boost();
    if (skier && boost && skier->playerState == GameState::SLIDING && !skier->isAroundShootingRange &&
        !boost->isBoosted && !boost->boostDisabled && boost->currentCapacity > 0.0f)
        input.BoostPress(true);
}

void RaceInputPolicy::ShootClean(SkierInput& input) {
    ShootingHandler* shooting = input.shooting();
    if (!shooting) return;
    if (!shooting->holdingBreath && shooting->canHoldBreath) input.HoldBreath(true);
    if (shooting->canShoot && shooting->IsAimOnTarget()) input.Shoot();
}

bool RaceInputPolicy::WideShotDue(SkierInput& input) const {
    const ShootingHandler* shooting = input.shooting();
    const ShootingStage* stage = shooting ? shooting->currentStage.Get() : nullptr;
    if (!shooting || !stage) return false;
    const int missesLeft = misses - shooting->missedShots;
    const int shotsLeft = static_cast<int>(stage->targets.size()) - stage->currentTargetIndex;
    // The hits come first and the misses last: every wide shot but a range's very first then
    // follows a shot, while the scope is still on the last target's place and off the new one,
    // so it misses however steady the shooter is, long before the automatic shot could fire.
    return missesLeft > 0 && missesLeft >= shotsLeft;
}

void RaceInputPolicy::ShootWide(SkierInput& input) {
    ShootingHandler* shooting = input.shooting();
    if (!shooting) return;
    if (shooting->IsAimOnTarget()) {
        // Only a range's first shot meets the scope on its target (every range missed whole).
        // Into the grid's far corner; the scope follows the aim over a few frames. The corner
        // clears a small prone zone, but a standing zone is wider than the grid, so there the
        // breath is let go and the shot waits for the sway to carry the scope off the zone.
        const ShootingStage* stage = shooting->currentStage.Get();
        if (stage && stage->xPosInGrid() < 2 * stage->width) input.Nudge(AimMovement::LEFT);
        if (stage && stage->yPosInGrid() < 2 * stage->height) input.Nudge(AimMovement::UP);
        if (shooting->holdingBreath) input.HoldBreath(false);
        return;
    }
    input.Shoot();
}

}  // namespace race
