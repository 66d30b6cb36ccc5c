#pragma once

#include "engine/component.h"
#include "engine/handle.h"

// A developer panel kept across scene changes, with a pause switch for the game clock.
class DebugWindow : public engine::Component {
public:
    static inline engine::Handle<DebugWindow> instance;

    bool isPaused = false;

    void Awake() override;
    // Stops the game clock (time scale 0) or lets it run again (1).
    void TimeToggle();
};
