/*
 * Hands out a fixed pool of penalty counters to computer skiers. Prepare clears the counters and
 * opens as many slots as the field needs, and Play then starts a countdown on the first open slot
 * that is idle.
 */
#include "race/npc_penalty.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "race/gameplay_manager.h"
#include "race/penalty_counter.h"

namespace race {

float NpcPenalty::SegmentDuration() const {
    for (const auto& h : counters)
        if (const PenaltyCounter* c = h.Get()) return c->segmentDuration;
    return 20.0f;
}

void NpcPenalty::Start() {
    GameplayManager* manager = GameplayManager::instance();
    Prepare(manager ? manager->disciplineData.playersCount : 0);
}

void NpcPenalty::Prepare(int playersCount) {
    // 4 players open 4 slots and 5 players open 8; an empty handle in the list still takes up its
    // slot number.
    const size_t active = playersCount <= 4 ? 4 : 8;
    for (size_t i = 0; i < counters.size(); ++i) {
        PenaltyCounter* c = counters[i].Get();
        if (!c) continue;
        c->SetFill(0.0f);
        c->SetCounter(-1);
        c->gameObject().SetActive(i < active);
    }
}

PenaltyCounter* NpcPenalty::GetAvailableCounter() const {
    for (const auto& h : counters) {
        PenaltyCounter* c = h.Get();
        // activeSelf tells whether Prepare opened the slot, IsActive whether a countdown is
        // running on it.
        if (c && c->gameObject().activeSelf() && !c->IsActive()) return c;
    }
    return nullptr;
}

void NpcPenalty::Play(int missedTargets, std::function<void()> onFinished) {
    PenaltyCounter* counter = GetAvailableCounter();
    if (!counter) {
        // onFinished is dropped uncalled here, so race state must not hang on it.
        engine::Log::Error("Too many counters");
        return;
    }
    counter->StartCountdown(missedTargets, std::move(onFinished), false);
}

}  // namespace race
