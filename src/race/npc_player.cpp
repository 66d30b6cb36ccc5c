/*
 * Runs a computer skier on top of Player's movement, replacing the input of a person with waits
 * and planned results. StopPlayer starts a coroutine that waits the drawn shooting time, books the
 * planned misses and lets the skier leave the stand. OnPenaltyStart does the same for penalty
 * loops, with OnPenaltyFinish as its end. modelAlpha follows the distance to the local skier while
 * sliding and is set outright on the other state changes.
 */
#include "race/npc_player.h"

#include "engine/log.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/transform.h"
#include "race/boost_handler_ai.h"
#include "race/character_animation.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"
#include "race/npc_penalty.h"
#include "race/penalty_controller.h"

#include <algorithm>
#include <cmath>

namespace race {

namespace {

engine::Routine NpcShootingSimulation(NpcPlayer* self, float seconds) {
    // Engine seconds, not race seconds: a computer skier's plan does not follow the race clock.
    co_await engine::WaitSeconds(seconds);
    // The misses are booked before the skier leaves, because OnPenaltyStart later reads them back
    // through GetLastMissedShot.
    self->AddMissedShots(self->PlannedMisses(self->stats.shootingRangeIndex));
    ++self->rangesVisited;
    self->FinishedShooting();
}

engine::Routine PenaltyWait(NpcPlayer* self, float seconds) {
    co_await engine::WaitSeconds(seconds);
    self->OnPenaltyFinish();
}

PenaltyController* Penalties() {
    GameplayManager* manager = GameplayManager::instance();
    // The cast gives null when the manager holds no controller or one of another type, so callers
    // need a single null check.
    return manager ? dynamic_cast<PenaltyController*>(manager->penaltyController.Get()) : nullptr;
}

bool IsDiscipline(DisciplineType type) {
    GameplayManager* manager = GameplayManager::instance();
    return manager && manager->disciplineData.disciplineType == type;
}

}  // namespace

void NpcPlayer::Init(std::shared_ptr<PlayerData> playerData, int position, const engine::Vector3& lane) {
    Player::Init(std::move(playerData), position, lane);
    // Reads data, not playerData, which the call above has moved from.
    ai.emplace(data && data->opponentInfo ? data->opponentInfo->playerBehaviour : PlayerBehaviour{});
    if (!boostHandler) boostHandler = GetComponent<BoostHandlerAi>();
    if (BoostHandlerAi* boost = boostHandler.Get()) boost->Init(this);
    GameplayManager* manager = GameplayManager::instance();
    if (manager && manager->disciplineType == DisciplineType::Individual) {
        // Individual opponents race on the server's times: they stay at the start, unseen.
        modelAlpha = 0.0f;
        // FINISHED keeps Step from moving the skier and Update from changing its alpha.
        playerState = GameState::FINISHED;
        gameObject().SetActive(false);
    }
}

void NpcPlayer::StartRace() { Player::StartRace(); }

void NpcPlayer::Update() {
    Player::Update();
    // Checked after Player::Update, which can stop the skier at a range within the same call; the
    // full alpha set by StopPlayer then stays.
    if (playerState != GameState::SLIDING || IsDiscipline(DisciplineType::Individual)) return;
    GameplayManager* manager = GameplayManager::instance();
    LocalPlayer* local = manager ? manager->localPlayer.Get() : nullptr;
    if (!local) return;
    const float distance = glm::length(transform().position() - local->transform().position());
    modelAlpha = manager->disciplineData.opacityData.AlphaAt(distance);
}

int NpcPlayer::PlannedMisses(int rangeIndex) const {
    if (ai) return ai->GetMissedTargets(rangeIndex);
    engine::Log::Warning("More ranges than simulated shots!!");
    return 2;
}

// The shooting time starts together with the glide to the stand, so the drawn seconds include the
// way there. Without a plan both bounds are 0 and the result is booked after a zero wait.
void NpcPlayer::StopPlayer(engine::GameObject& targetPosition, StageType type) {
    Player::StopPlayer(targetPosition, type);
    modelAlpha = 1.0f;
    const NpcAiConfig config = ai ? ai->aiConfig : NpcAiConfig{};
    const float seconds = engine::Random::Range(config.minShootingTime, config.maxShootingTime);
    engine::StartCoroutine(*this,
                           NpcShootingSimulation(this, std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f));
}

// Three misses at 20 seconds a loop give 60 seconds; a negative count gives 0.
float NpcPlayer::PenaltySeconds(int misses) const {
    PenaltyController* penalties = Penalties();
    const float segment = penalties ? penalties->NpcSegmentDuration() : 20.0f;
    return segment * static_cast<float>(std::max(0, misses));
}

// With no misses it goes straight to OnPenaltyFinish, leaving the skier sliding. Otherwise
// ONPENALTY keeps Step from moving it until the wait ends.
void NpcPlayer::OnPenaltyStart() {
    const int misses = stats.GetLastMissedShot();
    if (misses <= 0) {
        OnPenaltyFinish();
        return;
    }
    playerState = GameState::ONPENALTY;
    if (CharacterAnimation* a = animator.Get()) a->DisableAnimator();
    modelAlpha = 0.1f;
    // The skier times its own loops; the countdown pool only shows them, so a full pool never
    // lets anyone skip a loop.
    engine::StartCoroutine(*this, PenaltyWait(this, PenaltySeconds(misses)));
    if (PenaltyController* penalties = Penalties())
        if (NpcPenalty* pool = penalties->npcPenalty.Get()) pool->Play(misses, nullptr);
}

// Undoes what OnPenaltyStart set: animator, state and alpha. The speed is left as it was, so the
// skier goes on from the velocity it arrived with.
void NpcPlayer::OnPenaltyFinish() {
    if (CharacterAnimation* a = animator.Get()) a->EnableAnimator();
    playerState = GameState::SLIDING;
    modelAlpha = 1.0f;
}

void NpcPlayer::OnEnergyPickUp() {
    if (BoostHandlerAi* boost = boostHandler.Get()) boost->OnEnergyPickUp();
}

void NpcPlayer::SetShootingRangeProximity(bool shootingRangeClose) {
    Player::SetShootingRangeProximity(shootingRangeClose);
    // The same call with false on leaving the range allows boosts again.
    if (BoostHandlerAi* boost = boostHandler.Get()) boost->boostDisabled = shootingRangeClose;
}

void NpcPlayer::FinishRace(engine::GameObject& finishPoint) {
    Player::FinishRace(finishPoint);
    // Set after the base call has made the state FINISHED; from then on Update no longer
    // overwrites the alpha.
    modelAlpha = IsDiscipline(DisciplineType::MassStart) ? 1.0f : 0.0f;
}

}  // namespace race
