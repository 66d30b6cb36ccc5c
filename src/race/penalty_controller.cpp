/*
 * Connects penalties to their displays: the local skier's panel and the pool of computer counters.
 * Awake registers the controller with the race manager, through which NpcPlayer finds it, and
 * hides both panels. A local penalty fades in its own panel, the end of a shooting brings up the
 * computer skiers' one, and the end of a penalty hides both again.
 */
#include "race/penalty_controller.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui/canvas_group.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/npc_penalty.h"
#include "race/player_penalty.h"

namespace race {

namespace {
void FadeTo(engine::Handle<engine::CanvasGroup>& group, float alpha) {
    if (engine::CanvasGroup* g = group.Get()) engine::Tweens::Fade(*g, alpha, 1.0f).SetTarget(g);
}

// Both parameters are taken by value: a coroutine keeps its own copies, so the callback outlives
// the caller during the wait.
engine::Routine WaitThen(float seconds, std::function<void()> done) {
    co_await engine::WaitSeconds(seconds);
    if (done) done();
}
}  // namespace

void PenaltyController::Awake() {
    if (GameplayManager* manager = GameplayManager::instance()) manager->penaltyController = this;
    if (engine::CanvasGroup* g = playerCanvasGroup.Get()) g->alpha = 0.0f;
    if (engine::CanvasGroup* g = npcCanvasGroup.Get()) g->alpha = 0.0f;
}

void PenaltyController::Start() {
    // The race manager knows the discipline once its set-up has run, before this first frame.
    if (IsIndividual()) gameObject().SetActive(false);
}

void PenaltyController::OnEnable() {
    events_.Add(GameEvents::OnShootingEnded, this, [this] { ShowNpcPenaltyUi(); });
    events_.Add(GameEvents::OnPenaltyFinished, this, [this] { HidePenaltyUi(); });
}

void PenaltyController::OnDisable() { events_.Clear(); }

bool PenaltyController::IsIndividual() const {
    GameplayManager* manager = GameplayManager::instance();
    // Without a manager the answer is false, and the panels behave as in a race with penalty
    // loops.
    return manager && manager->disciplineData.disciplineType == DisciplineType::Individual;
}

float PenaltyController::PlayerSegmentDuration() const {
    const PlayerPenalty* p = playerPenalty.Get();
    // 20 is also the length used when the panel is missing, so the fallback wait in
    // PlayPlayerPenalty for 3 misses lasts 60 seconds.
    return static_cast<float>(p ? p->segmentDuration : 20);
}

float PenaltyController::NpcSegmentDuration() const {
    const NpcPenalty* n = npcPenalty.Get();
    return n ? n->SegmentDuration() : 20.0f;
}

void PenaltyController::PlayPlayerPenalty(int missedTargets, std::function<void()> onFinished) {
    // Listeners hear of the penalty before the panel fades in and before the countdown can call
    // onFinished.
    GameEvents::OnPenaltyStart.Invoke();
    ShowPlayerPenaltyUi();
    if (PlayerPenalty* p = playerPenalty.Get()) {
        p->Play(missedTargets, std::move(onFinished));
        // onFinished has been moved into the panel by now; falling through would pass an emptied
        // callback to the wait below.
        return;
    }
    // Without the panel the loops are still served, on the controller's own clock.
    engine::Log::Error("Player penalty panel is missing");
    engine::StartCoroutine(
        *this, WaitThen(PlayerSegmentDuration() * static_cast<float>(missedTargets), std::move(onFinished)));
}

void PenaltyController::PlayNpcPenalty(int missedTargets, std::function<void()> onFinished) {
    // Without a pool nothing is shown and onFinished does not run; NpcPlayer times its loops
    // itself and does not come through here.
    if (NpcPenalty* n = npcPenalty.Get()) n->Play(missedTargets, std::move(onFinished));
}

void PenaltyController::TestPlayer() {
    PlayPlayerPenalty(engine::Random::Range(1, 5), [] { engine::Log::Error(""); });
}

void PenaltyController::NpcNext() {
    PlayNpcPenalty(engine::Random::Range(1, 5), [] { engine::Log::Error(""); });
}

void PenaltyController::ShowPlayerPenaltyUi() {
    if (!IsIndividual()) FadeTo(playerCanvasGroup, 1.0f);
}

void PenaltyController::ShowNpcPenaltyUi() {
    if (!IsIndividual()) FadeTo(npcCanvasGroup, 1.0f);
}

// Needs no check of the discipline, as fading a panel that was never shown leaves it at 0.
void PenaltyController::HidePenaltyUi() {
    FadeTo(playerCanvasGroup, 0.0f);
    FadeTo(npcCanvasGroup, 0.0f);
}

}  // namespace race
