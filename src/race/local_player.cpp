/*
 * Adds heart rate, distance counting, boost control, shooting and sound to the base Player. Init
 * creates the handlers and links the scene's controls; Update then runs LocalStep, which does the
 * base step and feeds the heart rate to shooting, while UpdateStats collects the skier's numbers.
 * Events subscribed in OnEnable drive aiming, penalties and state changes. Handlers and controls
 * may be absent, so they are checked before use.
 */
#include "race/local_player.h"

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "presentation/sound.h"
#include "race/boost_handler.h"
#include "race/character_animation.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/match_info.h"
#include "race/penalty_controller.h"
#include "race/positioning.h"
#include "race/presentation_random.h"
#include "race/race_services.h"
#include "race/shooting_handler.h"
#include "race/sound_handler.h"

#include <cmath>

namespace race {

namespace {
void Play(Sound sound, float volume) { RaceServices::Current().PlaySound(static_cast<int>(sound), volume); }
}  // namespace

void LocalPlayer::Awake() {
    if (GameplayManager* manager = GameplayManager::instance()) attributes = manager->GetPlayerData(this);
}

void LocalPlayer::OnEnable() {
    Player::OnEnable();
    // Cleared first so that enabling again does not leave two subscriptions per event.
    events_.Clear();
    events_.Add(GameEvents::OnCameraZoomed, this, [this] { StartAiming(); });
    events_.Add(GameEvents::OnCameraUnzoomed, this, [this] { FinishedShooting(); });
    events_.Add(GameEvents::OnPenalty, this, [this](int missed) { OnPenalty(missed); });
    events_.Add(GameEvents::SetPlayerState, this, [this](GameState s) { SetState(s); });
    events_.Add(GameEvents::OnCrossStartingLine, this, [this] { OnCrossStartingLine(); });
}

void LocalPlayer::OnDisable() {
    Player::OnDisable();
    events_.Clear();
    if (heartRateHandler) heartRateHandler->Unsubscribe();
}

void LocalPlayer::FindHandlers() {
    // The race scene carries one boost control and one shooting controller for the local skier.
    GameplayManager* manager = GameplayManager::instance();
    engine::Scene* scene = manager ? manager->gameObject().scene() : gameObject().scene();
    if (!scene) return;
    // A handle that is already set is kept, so a control assigned beforehand wins over the search.
    if (!boostHandler) boostHandler = scene->FindObjectOfType<BoostHandler>(true);
    if (!shootingHandler) shootingHandler = scene->FindObjectOfType<ShootingHandler>(true);
}

void LocalPlayer::Init(std::shared_ptr<PlayerData> playerData, int position, const engine::Vector3& lane) {
    Player::Init(std::move(playerData), position, lane);
    // If the attributes are null here, the heart rate handler makes its own defaults.
    heartRateHandler = std::make_unique<HeartRateHandler>(attributes);
    const float x = transform().position().x;
    distanceHandler.emplace(x, x);
    // Both previous positions start at the current one, so the UpdateStats call that ends Init
    // measures no movement.
    lastX_ = x;
    lastFrameTransformBefore_ = transform().position();
    FindHandlers();
    if (!soundHandler) soundHandler = GetComponent<SoundHandler>();
    if (BoostHandler* boost = boostHandler.Get()) boost->Init(this);
    if (ShootingHandler* shooting = shootingHandler.Get()) shooting->Init(this);
    Play(Sound::CrowdBeforeStart, 0.5f);
    UpdateStats();
}

void LocalPlayer::StartRace() {
    Player::StartRace();
    Play(Sound::CrowdStartReaction, 1.0f);
    if (SoundHandler* sounds = soundHandler.Get()) sounds->PlaySkiingSound(true);
}

void LocalPlayer::Update() { LocalStep(engine::Time::deltaTime()); }

void LocalPlayer::LocalStep(float dt) {
    // The base step comes first so that the heart rate sees the state and ground it leaves;
    // shooting then gets the rate just computed.
    Step(dt);
    if (heartRateHandler) heartRateHandler->Update(playerState, isBoosted, currentGround, dt);
    if (playerState == GameState::SHOOTING)
        if (ShootingHandler* shooting = shootingHandler.Get())
            shooting->UpdateShooting(heartRateHandler ? heartRateHandler->CurrentHeartRate() : 0.0f, dt);
}

void LocalPlayer::StopPlayer(engine::GameObject& targetPosition, StageType type) {
    Player::StopPlayer(targetPosition, type);
    if (ShootingHandler* shooting = shootingHandler.Get()) shooting->SetPanel();
}

void LocalPlayer::FinishedShooting() {
    Player::FinishedShooting();
    if (SoundHandler* sounds = soundHandler.Get()) {
        sounds->PlayBreathingSound(false);
        sounds->PlayHeartBeatSound(false);
    }
}

void LocalPlayer::StartAiming() {
    if (SoundHandler* sounds = soundHandler.Get()) sounds->PlayBreathingSound(true);
}

void LocalPlayer::OnCrossStartingLine() {
    if (distanceHandler) distanceHandler->AllowCalculateDistance(true);
}

void LocalPlayer::OnPenaltyStart() {
    const int misses = stats.GetLastMissedShot();
    // Without a miss there is nothing to serve: the penalty ends within this call and the state
    // never becomes ONPENALTY.
    if (misses <= 0) {
        OnPenaltyFinish();
        return;
    }
    playerState = GameState::ONPENALTY;
    // The animator stays off during the penalty; OnPenaltyFinish turns it on again.
    if (CharacterAnimation* a = animator.Get()) a->DisableAnimator();
    Play(Sound::PenaltyStart, 1.0f);
    GameplayManager* manager = GameplayManager::instance();
    // Null when there is no manager or its controller is of another type; the penalty then
    // finishes at once, or the skier would stay in ONPENALTY.
    PenaltyController* penalties =
        manager ? dynamic_cast<PenaltyController*>(manager->penaltyController.Get()) : nullptr;
    // The callback may run after this skier is gone; the handle then yields null and nothing
    // happens.
    engine::Handle<LocalPlayer> self(this);
    auto finish = [self] {
        if (LocalPlayer* p = self.Get()) p->OnPenaltyFinish();
    };
    if (penalties) penalties->PlayPlayerPenalty(misses, finish);
    else finish();
}

// Common end of a penalty, with or without misses. It sets SLIDING last, and from then on
// BoostPlayer accepts requests again.
void LocalPlayer::OnPenaltyFinish() {
    if (ShootingHandler* shooting = shootingHandler.Get()) shooting->HideUi();
    if (BoostHandler* boost = boostHandler.Get()) boost->ShowBoostControl(1.0f, false);
    GameEvents::OnPenaltyFinished.Invoke();
    if (CharacterAnimation* a = animator.Get()) a->EnableAnimator();
    playerState = GameState::SLIDING;
}

void LocalPlayer::BoostPlayer(bool boost) {
    // Requests to switch the boost on or off are ignored outside SLIDING.
    if (playerState == GameState::SLIDING) isBoosted = boost;
}

void LocalPlayer::OnEnergyPickUp() {
    if (BoostHandler* boost = boostHandler.Get()) boost->OnEnergyPickUp();
    Play(Sound::BoostPickUp, 1.0f);
}

void LocalPlayer::SetShootingRangeProximity(bool shootingRangeClose) {
    Player::SetShootingRangeProximity(shootingRangeClose);
    GameEvents::OnShootingRangeProximity.Invoke(shootingRangeClose);
    isAroundShootingRange = shootingRangeClose;
    BoostHandler* boost = boostHandler.Get();
    if (shootingRangeClose) {
        if (boost) boost->HideBoostControl(1.0f, false);
        // Cleared directly, because BoostPlayer would ignore the request in any state but SLIDING.
        isBoosted = false;
    } else {
        if (boost) boost->ShowBoostControl(1.0f, false);
        if (ShootingHandler* shooting = shootingHandler.Get()) shooting->HideUi();
    }
    if (boost) boost->boostDisabled = shootingRangeClose;
    if (SoundHandler* sounds = soundHandler.Get()) {
        // The range area is quiet but for the wind (nearly always); the track is the skis' sound.
        sounds->PlaySkiingSound(!shootingRangeClose);
        if (!shootingRangeClose) sounds->PlayWindSound(false);
        else if (PresentationRandom::Value() > 0.01f) sounds->PlayWindSound(true);
    }
}

void LocalPlayer::FinishRace(engine::GameObject& finishPoint) {
    GameplayManager* manager = GameplayManager::instance();
    // Individual opponents do not ski: the place comes from their server results against this
    // finish (clock plus time penalties), not from positions along the track.
    if (manager && manager->disciplineData.disciplineType == DisciplineType::Individual)
        currentPosition = Positioning::IndividualPlace(GetSplitTimeData().time);
    Player::FinishRace(finishPoint);
    // The limit itself counts: with minTournamentPosition 3, place 3 completes the milestone and
    // place 4 does not.
    if (manager && manager->matchInfo && manager->matchInfo->isTournament)
        manager->matchInfo->milestoneCompleted = currentPosition <= manager->matchInfo->minTournamentPosition;
    Play(Sound::CrowdFinishReaction, 1.0f);
    if (BoostHandler* boost = boostHandler.Get()) boost->HideBoostControl(1.0f, false);
}

void LocalPlayer::UpdateStats() {
    Player::UpdateStats();
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 now = transform().position();
    // Speed is the length of the move on all three axes per second: 0.2 units in 0.02 s gives 10.
    // A zero dt keeps the last speed instead of dividing by it.
    if (dt > 0.0f && distanceHandler) stats.speed = glm::length(now - lastFrameTransformBefore_) / dt;
    lastFrameTransformBefore_ = now;
    if (heartRateHandler) stats.hearthRate = heartRateHandler->CurrentHeartRate();
    if (distanceHandler) {
        GameplayManager* manager = GameplayManager::instance();
        const float near = manager ? manager->disciplineData.shootingDistanceModifier : 1.0f;
        const float far = manager ? manager->disciplineData.distanceModifier : 1.0f;
        // Passes the step since the last call, not the position: from x 10 to 10.5 it is 0.5. The
        // handler is called each time, but its result reaches the stats only while canCalcualte is
        // set.
        const float covered = distanceHandler->SetCurrentPosition(now.x - lastX_, isAroundShootingRange, far, near);
        if (distanceHandler->canCalcualte) stats.distanceTraveled = covered;
    }
    // Moved on even when no distance was counted, so a later step does not include the skipped
    // stretch.
    lastX_ = now.x;
    if (BoostHandler* boost = boostHandler.Get()) stats.boostStatus = boost->currentCapacity;
}

}  // namespace race
