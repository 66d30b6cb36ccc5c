/*
 * Plays clips on a clock and fires their timed events, without computing a pose. Each update
 * scales the frame time by `speed`, takes at most one triggered transition and then moves the
 * clip, calling receivers for the events it passes. Bool, integer and float parameters are only
 * stored and logged; state changes come from triggers, clip ends and Play. Each change goes
 * through Enter, which restarts the clock and marks the state fresh.
 */
#include "engine/animator.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/runtime.h"

namespace engine {

void Animator::AddState(State state) {
    // Copied first, because the move below empties the state's own name.
    const std::string name = state.name;
    states_[name] = std::move(state);
    // The first state added becomes the starting one. It must already be in the map, since Enter
    // looks it up there.
    if (current_.empty()) Enter(name);
}

// Names are not checked here, so transitions may be added before their states. The order of adding
// is the order of precedence.
void Animator::AddTransition(const std::string& from, const std::string& trigger, const std::string& to) {
    transitions_.push_back({from, trigger, to});
}

void Animator::Play(const std::string& state) {
    if (FindState(state)) Enter(state);
}

const Animator::State* Animator::FindState(const std::string& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

void Animator::Enter(const std::string& state) {
    currentState_ = FindState(state);
    current_ = state;
    time_ = 0.0f;
    fresh_ = true;
}

void Animator::Record(const std::string& name, ParameterKind kind, float value) {
    const Runtime* rt = Runtime::Current();
    history_.push_back({name, kind, value, rt ? rt->frameCount() : 0});
}

void Animator::SetBool(const std::string& name, bool value) {
    values_[name] = value ? 1.0f : 0.0f;
    Record(name, ParameterKind::Bool, values_[name]);
}

void Animator::SetInteger(const std::string& name, int value) {
    // Values share one float map, so integers are exact only up to 16777216 in size.
    values_[name] = static_cast<float>(value);
    Record(name, ParameterKind::Int, values_[name]);
}

void Animator::SetFloat(const std::string& name, float value) {
    values_[name] = value;
    Record(name, ParameterKind::Float, value);
}

void Animator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
    triggerMaybeSet_ = true;
    Record(name, ParameterKind::Trigger, 1.0f);
}

// Not recorded, so the history tells only of sets. The flag triggerMaybeSet_ may stay true until
// the next advance scans the triggers again.
void Animator::ResetTrigger(const std::string& name) { triggers_[name] = false; }

bool Animator::GetBool(const std::string& name) const {
    auto it = values_.find(name);
    return it != values_.end() && it->second != 0.0f;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0 : static_cast<int>(it->second);
}

float Animator::GetFloat(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.0f : it->second;
}

bool Animator::IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}

size_t Animator::WriteCount(const std::string& name) const {
    size_t n = 0;
    for (const auto& w : history_)
        if (w.name == name) ++n;
    return n;
}

void Animator::FireEvents(const State& state, float from, float to) {
    std::vector<std::string> due;
    for (const auto& e : state.events) {
        const bool atStart = fresh_ && e.time <= 0.0f;
        if (atStart || (e.time > from && e.time <= to)) due.push_back(e.function);
    }
    if (due.empty()) return;
    // Receivers are held by handle and looked up before each call, because an earlier event may
    // have destroyed or disabled one of them.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : gameObject().components())
        if (c->IsAlive() && dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
    const Handle<Component> self(this);
    for (const auto& fn : due) {
        for (auto& h : receivers) {
            Component* c = h.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(fn);
            if (!self) return;  // a receiver destroyed the animator's object
        }
    }
}

void Animator::TakeTriggeredTransition() {
    // A trigger that no transition takes stays set, as in the editor tools.
    bool anyTrigger = false;
    for (const auto& [name, set] : triggers_) anyTrigger = anyTrigger || set;
    triggerMaybeSet_ = anyTrigger;
    if (!anyTrigger) return;
    for (const auto& t : transitions_) {
        if (!(t.from.empty() || t.from == current_)) continue;
        auto it = triggers_.find(t.trigger);
        // A transition to an unknown state is passed over and leaves its trigger set.
        if (it == triggers_.end() || !it->second || !FindState(t.to)) continue;
        it->second = false;
        Enter(t.to);
        // One transition per advance: a second set trigger waits for the next one and is then
        // matched against the new state.
        return;
    }
}

void Animator::Advance(float dt) {
    if (triggerMaybeSet_) TakeTriggeredTransition();
    const State* state = currentState_;
    if (!state) return;
    const float step = dt * speed;
    // Computed after the transition, so a state just entered starts counting from 0.
    const float to = time_ + step;
    // The common frame: a clip without events that neither wraps nor reaches its end.
    const bool wraps = state->loop && state->length > 0.0f && to > state->length;
    if (state->events.empty() && !wraps && (state->loop || to < state->length)) {
        fresh_ = false;
        time_ = to;
        return;
    }
    PlayClip(state, to);
}

void Animator::PlayClip(const State* state, float to) {
    float from = time_;
    // A wrap is played in two parts. With length 1, time 0.9 and a step of 0.3, events in 0.9 to 1
    // fire first, then those from 0 to 0.2, where the clip goes on.
    if (state->loop && state->length > 0.0f && to > state->length) {
        if (!state->events.empty()) FireEvents(*state, from, state->length);
        fresh_ = false;
        to = std::fmod(to, state->length);
        // Below zero, so that events at time 0 fall inside the window of the new lap.
        from = -1.0f;
        if (to <= 0.0f) to = 0.0f;
    }
    if (!state->events.empty()) FireEvents(*state, from, to);  // most clips have none
    fresh_ = false;
    if (currentState_ != state) return;  // an event changed the state
    time_ = to;
    if (!state->loop && time_ >= state->length) {
        // Held at the end, so a clip without a `next` rests there. Time beyond the end is not
        // carried over: a step from 0.9 to 1.2 on a clip of length 1 starts the next state at 0.
        time_ = state->length;
        if (!state->next.empty() && FindState(state->next)) Enter(state->next);
    }
}

void Animator::Update() { Advance(Time::deltaTime()); }

}  // namespace engine
