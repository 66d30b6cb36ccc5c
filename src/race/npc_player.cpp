#include "race/npc_player.h"

#include "engine/log.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "race/gameplay_manager.h"

namespace race {

namespace {
engine::Routine ShootingWait(NpcPlayer* self, float seconds, int rangeIndex) {
    // Counted on the unscaled game clock: a computer skier's plan is in real seconds.
    const double until = engine::Time::unscaledTime() + static_cast<double>(seconds);
    co_await engine::WaitUntil([until] { return engine::Time::unscaledTime() >= until; });
    self->AddMissedShots(self->PlannedMisses(rangeIndex));
    self->FinishedShooting();
}
}  // namespace

void NpcPlayer::Init(std::shared_ptr<PlayerData> playerData, int position, const engine::Vector3& lane) {
    Player::Init(std::move(playerData), position, lane);
    GameplayManager* manager = GameplayManager::instance();
    if (manager && manager->disciplineType == DisciplineType::Individual) {
        // Individual opponents race on the server's times: they stay at the start, unseen.
        playerState = GameState::FINISHED;
        gameObject().SetActive(false);
    }
}

int NpcPlayer::PlannedMisses(int rangeIndex) const {
    const auto& plan = data->opponentInfo->playerBehaviour.missedTargets;
    if (rangeIndex >= 0 && rangeIndex < static_cast<int>(plan.size())) return plan[static_cast<size_t>(rangeIndex)];
    engine::Log::Warning("More ranges than simulated shots!!");
    return 2;
}

void NpcPlayer::StopPlayer(engine::GameObject& targetPosition, StageType type) {
    Player::StopPlayer(targetPosition, type);
    const auto& plan = data->opponentInfo->playerBehaviour;
    const float lo = std::min(plan.shootingTimeMin, plan.shootingTimeMax);
    const float hi = std::max(plan.shootingTimeMin, plan.shootingTimeMax);
    const float seconds = engine::Random::Range(lo, hi);
    engine::StartCoroutine(*this, ShootingWait(this, std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f,
                                               rangesVisited++));
}

}  // namespace race
