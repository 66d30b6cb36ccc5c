/*
 * Decides when a computer-run skier boosts and keeps its energy. While the skier slides, Tick
 * counts up to a random waiting time, then BoostDecision draws the next wait and may start a timed
 * boost routine. SetBoosted is the single place where the flag changes and the skier is told, and
 * it refuses to boost without energy. Changes of energy go through SetCurrentCapacity, which keeps
 * it between 0 and maxCapacity.
 */
#include "race/boost_handler_ai.h"

#include "engine/random.h"
#include "engine/routine.h"
#include "engine/runtime.h"
#include "engine/ui/image.h"
#include "race/npc_ai.h"
#include "race/npc_player.h"
#include "race/player_attributes.h"

#include <algorithm>

namespace race {

namespace {
// Boosts for the given time. boostDisabled is checked again after the wait, as it may have changed
// meanwhile; if set, the flag is left alone.
engine::Routine StarBoost(BoostHandlerAi* self, float seconds) {
    if (!self->boostDisabled) self->SetBoosted(true);
    co_await engine::WaitSeconds(seconds);
    if (!self->boostDisabled) self->SetBoosted(false);
}

const NpcAiConfig* Config(const NpcPlayer* p) { return p && p->ai ? &p->ai->aiConfig : nullptr; }
}  // namespace

void BoostHandlerAi::SetCurrentCapacity(float value) {
    // The inner max keeps the upper limit from falling below 0, since std::clamp needs its bounds
    // in order.
    currentCapacity_ = std::clamp(value, 0.0f, std::max(0.0f, maxCapacity));
}

// maxCapacity is set before the energy, because the energy is clamped to it. Without an AI config
// the waiting time is 0, so a decision falls due on every sliding tick.
void BoostHandlerAi::Init(NpcPlayer* skier) {
    player = skier;
    const PlayerAttributes* a = skier ? skier->attributes.get() : nullptr;
    maxCapacity = a ? static_cast<float>(a->maxBoostCapacity) : 0.0f;
    SetCurrentCapacity(a ? static_cast<float>(a->startingBoostCapacity) : 0.0f);
    const NpcAiConfig* c = Config(skier);
    frequency = c ? engine::Random::Range(c->minFrequency, c->maxFrequency) : 0.0f;
    DisplayCapacity();
}

void BoostHandlerAi::DisplayCapacity() {
    // 25 of 100 fills a quarter of the bar; a capacity of 0 shows it empty instead of dividing by
    // zero.
    if (engine::Image* bar = boostIndicator.Get())
        bar->SetFillAmount(maxCapacity > 0.0f ? currentCapacity_ / maxCapacity : 0.0f);
}

void BoostHandlerAi::SetBoosted(bool value) {
    isBoosted = value && currentCapacity_ > 0.0f;
    if (NpcPlayer* p = player.Get()) p->BoostPlayer(isBoosted);
}

void BoostHandlerAi::OnEnergyPickUp() {
    const NpcPlayer* p = player.Get();
    // Unlike the local skier's store, this one stops at maxCapacity: 90 plus 20 with a limit of
    // 100 gives 100.
    SetCurrentCapacity(currentCapacity_ + (p && p->attributes ? static_cast<float>(p->attributes->boostPickUp) : 0.0f));
    DisplayCapacity();
}

void BoostHandlerAi::BoostDecision(float dt) {
    // Tick makes the same check before calling, so this branch serves direct calls.
    if (timer < frequency) {
        timer += dt;
        return;
    }
    const NpcAiConfig* c = Config(player.Get());
    frequency = c ? engine::Random::Range(c->minFrequency, c->maxFrequency) : 0.0f;
    timer = 0.0f;
    // A boost under way keeps its flag: its routine no longer switches it off.
    StopAllCoroutines();
    // The draw gives 0 to 99, and 51 to 99 start a boost: 49 chances in 100.
    if (engine::Random::Range(0, 100) >= 51) {
        const float seconds = c ? engine::Random::Range(c->minBoostDuration, c->maxBoostDuration) : 0.0f;
        engine::StartCoroutine(*this, StarBoost(this, seconds));
    }
}

// The waiting time counts only while SLIDING, so it pauses in other states and goes on from where
// it stood.
void BoostHandlerAi::Tick(float dt) {
    NpcPlayer* p = player.Get();
    if (!p || p->playerState != GameState::SLIDING) return;
    if (timer < frequency) timer += dt;  // between decisions: the common frame, without a call
    else BoostDecision(dt);
    if (isBoosted) {
        SetCurrentCapacity(currentCapacity_ - kDrainPerSecond * dt);
        DisplayCapacity();
        // The clamp stops the energy at exactly 0, and the boost is then ended early, before its
        // routine's time is up.
        if (currentCapacity_ <= 0.0f) SetBoosted(false);
    }
}

void BoostHandlerAi::LateUpdate() { Tick(engine::Time::deltaTime()); }

}  // namespace race
