#pragma once

#include "engine/component.h"
#include "engine/tween.h"

#include <functional>

namespace race {

// A tween set up on a scene object (its values chosen in the scene): it is made once, kept
// after it completes, and can be rewound and played again.
class TweenAnimation : public engine::Component {
public:
    // Builds the tween on this object.
    std::function<engine::Tween(engine::GameObject&)> make;

    // The tween, made (paused) on first use.
    engine::Tween GetTween();
    void Rewind();
    void Restart();

private:
    engine::Tween tween_;
};

}  // namespace race
