#pragma once

#include "engine/component.h"

namespace race {

// A particle effect or trail on an object. Headless nothing is drawn; the effect records
// whether it plays and emits, and how often it was started, for a window backend and tests.
class ParticleEffect : public engine::Component {
public:
    bool isPlaying = false;
    bool emitting = false;
    int plays = 0;

    void Play() {
        isPlaying = true;
        emitting = true;
        ++plays;
    }
    void Stop() {
        isPlaying = false;
        emitting = false;
    }
};

}  // namespace race
