#pragma once

namespace race {

// A particle effect or trail. Headless nothing is drawn; it records whether it plays and
// emits, and how often it was started, for a window backend and tests.
struct ParticleEffect {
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
