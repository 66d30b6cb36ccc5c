/*
 * Plays a range out on a timer: entering the SHOOTING state starts a coroutine that sends the shot
 * events, then the events that close the range. OnDisable drops the subscription, so later state
 * changes start nothing.
 */
#include "race/range_timeline.h"

#include "engine/routine.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"

namespace race {

namespace {
engine::Routine RunRange(RangeTimeline* self) {
    for (int shot = 0; shot < self->shotsPerRange; ++shot) {
        co_await engine::WaitSeconds(self->automaticShootTime);
        GameEvents::OnShoot.Invoke();
        // Only between shots: 5 shots give 4 target changes.
        if (shot + 1 < self->shotsPerRange) GameEvents::OnTargetChange.Invoke();
    }
    GameEvents::SetPlayerState.Invoke(GameState::WAITINGFORCAMERA);
    co_await engine::WaitSeconds(self->pauseAfterLastShot);
    GameplayManager* manager = GameplayManager::instance();
    // Without a manager the penalty event is still sent.
    if (!manager || manager->disciplineType != DisciplineType::Individual) GameEvents::OnPenalty.Invoke(0);
    ++self->rangesDone;
    GameEvents::OnShootingEnded.Invoke();
}
}  // namespace

void RangeTimeline::OnEnable() {
    events_.Add(GameEvents::SetPlayerState, this, [this](GameState state) {
        if (state == GameState::SHOOTING) engine::StartCoroutine(*this, RunRange(this));
    });
}

void RangeTimeline::OnDisable() { events_.Clear(); }

}  // namespace race
