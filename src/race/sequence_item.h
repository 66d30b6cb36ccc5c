#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/tween.h"

#include <vector>

namespace race {

class TweenAnimation;

// One group of a scripted sequence: the tweens on its own object, played together once.
class SequenceItem : public engine::Component {
public:
    std::vector<engine::Handle<TweenAnimation>> tweens;
    bool done = false;
    // From the start of Init until it has returned.
    bool playing = false;
    engine::Sequence sequence;

    // Plays the group once and returns when it has completed.
    engine::Routine Init();
    // The group's completion: its tweens then run once more on their own.
    void Call();

    void Awake() override;
};

}  // namespace race
