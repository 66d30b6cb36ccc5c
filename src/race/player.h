#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "race/game_state.h"
#include "race/navigation.h"
#include "race/player_data.h"
#include "race/player_stats.h"
#include "race/split_time_data.h"
#include "race/stamina_handler.h"

#include <memory>
#include <optional>
#include <vector>

namespace race {

class CharacterAnimation;
class PlayerWorldCanvas;

// A skier on the track, local or computer. Each frame while skiing it follows the ground below
// by a ray cast, smooths its speed toward the ground's target speed, moves along +x by speed and
// stamina, drains stamina on the race clock and stops at the next range.
class Player : public engine::Component {
public:
    // The position label fades out over these seconds near a range (and in again after it) and
    // at the finish; at the finish the skier turns to the finish point's rotation in this time.
    static constexpr float kLabelFadeNearRange = 0.5f;
    static constexpr float kLabelFadeAtFinish = 1.0f;
    static constexpr float kFinishTurnSeconds = 1.0f;

    std::shared_ptr<PlayerAttributes> attributes;
    std::shared_ptr<PlayerData> data;
    PlayerStats stats;
    GameState playerState = GameState::PREPARINGRACE;
    int currentPosition = 0;
    GroundType currentGround = GroundType::FLAT;
    bool isOnSteepHill = false;
    bool isBoosted = false;
    bool isAroundShootingRange = false;
    engine::Handle<CharacterAnimation> animator;
    // The position label above the skier.
    engine::Handle<PlayerWorldCanvas> playerCanvas;
    std::optional<Navigation> navigation;
    std::optional<StaminaHandler> staminaHandler;
    float rotationSpeed = 5.0f;
    float distanceToGround = 1.0f;
    std::vector<engine::Vector3> forces;
    float currentVelocity = 0;
    engine::RaycastHit hitInfo;
    engine::Vector3 basePosition{0.0f};
    engine::Vector3 rayCastDirection{0.0f, -1.0f, 0.0f};
    float slopeAngle = 0;
    float currentStamina = 1;
    engine::Vector3 lastFrameTransform{0.0f};
    engine::Vector3 thisFrameTransform{0.0f};

    void OnEnable() override;
    void OnDisable() override;

    virtual void StartRace();
    virtual void FinishRace(engine::GameObject& finishPoint);
    virtual void Init(std::shared_ptr<PlayerData> playerData, int position, const engine::Vector3& lane);
    void Update() override;
    virtual void StopPlayer(engine::GameObject& targetPosition, StageType type);
    virtual void FinishedShooting();
    virtual void OnPenaltyStart() {}
    virtual void OnPenaltyFinish() {}
    virtual void BoostPlayer(bool boost);
    virtual void OnEnergyPickUp() {}
    virtual void OnBackInLine() {}
    virtual void SetShootingRangeProximity(bool shootingRangeClose);
    virtual void UpdateStats();

    void ContinueAfterShooting();
    void RecordResults();
    SplitTimeData GetSplitTimeData() const;
    void AddMissedShots(int missedShots);
    void StaminaLoss();

    void CalculateRotation();
    void CalculateSpeed(float dt);
    engine::Vector3 CalculateForces() const;
    void Move(const engine::Vector3& direction, float dt);

    // The frame update with an explicit frame time (Update passes the engine's).
    void Step(float dt);

protected:
    bool IsDebugRace() const;

private:
    // The running glide (into a stand, out of it, into the finish area). Each new glide ends the
    // one before, so no two ever push the skier at once.
    void StopGlide();
    engine::RoutineHandle glide_;
    engine::ScopedSubscriptions events_;
    bool reportedNoGround_ = false;
    bool moved_ = false;
    engine::Vector3 movedTo_{0.0f};
    // The tilt toward the last ground normal: the ground under a skier stays the same for many
    // frames, and the same normal gives the same tilt.
    engine::Vector3 tiltNormal_{0.0f};
    engine::Quaternion tilt_{1.0f, 0.0f, 0.0f, 0.0f};
    // The slope of the last ground normal, and the last turn toward a tilt with what it gave.
    bool slopeKnown_ = false;
    bool normalHasLength_ = false;
    engine::Vector3 slopeNormal_{0.0f};
    float slopeOfNormal_ = 0.0f;
    struct TurnStep {
        engine::Quaternion from;
        engine::Quaternion to;
        float t;
    };
    bool turnKnown_ = false;
    TurnStep lastTurn_{};
    engine::Quaternion turned_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace race
