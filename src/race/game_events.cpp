/*
 * Empties the race's shared signals. They are static and outlive a scene, so a listener left
 * behind would still be called in the next one.
 */
#include "race/game_events.h"

namespace race {

// The signals are listed by hand: one added to the header must be added here too, or its listeners
// survive the call.
void GameEvents::Clear() {
    SetData.RemoveAllListeners();
    OnLocalPlayerExits.RemoveAllListeners();
    OnRaceStart.RemoveAllListeners();
    SetPlayerState.RemoveAllListeners();
    OnFinished.RemoveAllListeners();
    OnStopPoint.RemoveAllListeners();
    OnPenaltyStart.RemoveAllListeners();
    OnPenaltyFinished.RemoveAllListeners();
    OnShootingEnded.RemoveAllListeners();
    OnShootingRangeProximity.RemoveAllListeners();
    OnCameraZoomed.RemoveAllListeners();
    OnCameraUnzoomed.RemoveAllListeners();
    OnTargetChange.RemoveAllListeners();
    OnShoot.RemoveAllListeners();
    OutOfBreath.RemoveAllListeners();
    OnHoldingBreath.RemoveAllListeners();
    HoldingBreathTime.RemoveAllListeners();
    OnNewAim.RemoveAllListeners();
    OnRegisterPlayer.RemoveAllListeners();
    OnBoost.RemoveAllListeners();
    OnHeartRateChange.RemoveAllListeners();
    OnGroundChange.RemoveAllListeners();
    OnCheckpoint.RemoveAllListeners();
    OnStaminaDepleted.RemoveAllListeners();
    OnCrossStartingLine.RemoveAllListeners();
    OnWeatherUpdate.RemoveAllListeners();
    OnHightHr.RemoveAllListeners();
    OnPenalty.RemoveAllListeners();
    // Belongs to ClickEvents, yet is emptied here as well, as that class has no clear of its own.
    ClickEvents::BoostClicked.RemoveAllListeners();
}

}  // namespace race
