#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

// A component that wants the events placed in its object's animation clips. The animator calls
// every such component on its own object, in component order, with the event's function name.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& function) = 0;
};

// A recorded animation state machine. It holds bool, integer, float and trigger parameters and
// remembers every write, so tests and a later window can read what the game asked for. States
// are clips with a length and timed events; transitions fire on triggers (from one state or from
// any) and, when a state names a `next` state, at the end of its clip. No pose is computed.
class Animator : public Component {
public:
    enum class ParameterKind { Bool, Int, Float, Trigger };

    struct ClipEvent {
        float time = 0.0f;
        std::string function;
    };
    struct State {
        std::string name;
        float length = 0.0f;
        bool loop = false;
        std::vector<ClipEvent> events;
        std::string next;  // entered when a non-looping clip has played to its end
    };
    struct ParameterWrite {
        std::string name;
        ParameterKind kind;
        float value;  // bools and triggers as 0 or 1
        uint64_t frame;
    };

    // Playback speed multiplier of the clips.
    float speed = 1.0f;

    void AddState(State state);
    // `from` empty: from any state.
    void AddTransition(const std::string& from, const std::string& trigger, const std::string& to);
    // Enters a state at its start (events at time 0 fire on the next update).
    void Play(const std::string& state);

    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    bool GetBool(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;

    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }
    const std::vector<ParameterWrite>& history() const { return history_; }
    // Number of writes to a parameter (trigger sets included).
    size_t WriteCount(const std::string& name) const;

    // Advances the current clip by `dt` seconds: transitions first, then clip events.
    void Advance(float dt);
    void Update() override;

private:
    const State* FindState(const std::string& name) const;
    void Enter(const std::string& state);
    void Record(const std::string& name, ParameterKind kind, float value);
    void FireEvents(const State& state, float from, float to);
    // Fires the first transition whose trigger is set; run only while a trigger may be set.
    void TakeTriggeredTransition();
    // Moves the clip to `to`, firing its events, wrapping a loop and ending a clip.
    void PlayClip(const State* state, float to);

    // Map nodes never move, so the current state is kept by pointer and a frame looks no name up.
    std::map<std::string, State> states_;
    const State* currentState_ = nullptr;
    struct Transition {
        std::string from, trigger, to;
    };
    std::vector<Transition> transitions_;
    std::map<std::string, float> values_;
    std::map<std::string, bool> triggers_;
    // False only while no trigger is set, so a frame without one skips the transitions.
    bool triggerMaybeSet_ = false;
    std::vector<ParameterWrite> history_;
    std::string current_;
    float time_ = 0.0f;
    bool fresh_ = false;  // entered since the last advance: events at time 0 are still due
};

}  // namespace engine
