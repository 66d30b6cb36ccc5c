#pragma once

#include "engine/signal.h"
#include "race/game_state.h"
#include "race/split_time_data.h"

#include <vector>

namespace race {

struct PlayerAttributes;
struct WeatherData;
class LocalPlayer;
class Player;
class Checkpoint;

// The race's process-wide hub of named events. Components add their listeners when enabled and
// remove them when disabled; a raise with nobody listening does nothing. Seven events are never
// raised by the race; they stay so listeners written against them still compile.
class GameEvents {
public:
    GameEvents() = delete;

    static inline engine::Signal<PlayerAttributes*> SetData;
    static inline engine::Signal<LocalPlayer*> OnLocalPlayerExits;
    static inline engine::Signal<> OnRaceStart;
    static inline engine::Signal<GameState> SetPlayerState;
    static inline engine::Signal<> OnFinished;
    static inline engine::Signal<> OnStopPoint;
    static inline engine::Signal<> OnPenaltyStart;
    static inline engine::Signal<> OnPenaltyFinished;
    static inline engine::Signal<> OnShootingEnded;
    static inline engine::Signal<bool> OnShootingRangeProximity;
    static inline engine::Signal<> OnCameraZoomed;
    static inline engine::Signal<> OnCameraUnzoomed;
    static inline engine::Signal<> OnTargetChange;
    static inline engine::Signal<> OnShoot;
    static inline engine::Signal<bool> OutOfBreath;
    static inline engine::Signal<bool> OnHoldingBreath;
    static inline engine::Signal<float> HoldingBreathTime;
    static inline engine::Signal<> OnNewAim;
    static inline engine::Signal<const std::vector<Player*>&> OnRegisterPlayer;
    static inline engine::Signal<bool> OnBoost;
    static inline engine::Signal<float> OnHeartRateChange;
    static inline engine::Signal<GroundType> OnGroundChange;
    static inline engine::Signal<Checkpoint*, const SplitTimeData&> OnCheckpoint;
    static inline engine::Signal<> OnStaminaDepleted;
    static inline engine::Signal<> OnCrossStartingLine;
    static inline engine::Signal<WeatherData*> OnWeatherUpdate;
    static inline engine::Signal<bool> OnHightHr;
    static inline engine::Signal<int> OnPenalty;

    // Drops every listener of every event (between test cases; a race scene's components
    // remove their own when they are disabled).
    static void Clear();
};

// The boost button's one event, raised whenever the button goes down.
class ClickEvents {
public:
    ClickEvents() = delete;
    static inline engine::Signal<> BoostClicked;
};

}  // namespace race
