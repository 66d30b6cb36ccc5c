#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Label;
}

// A countdown label towards a unix time: prefix, the time left, suffix. Half a second (game
// time) after the target has passed it stops and runs its end action.
class Timer : public engine::Component {
public:
    engine::Handle<engine::Label> counterText;
    bool timerIsRunning = false;
    int countToUnix = 0;
    std::string textPrefix;
    std::string textSuffix;
    std::function<void()> onTimerEnd;

    // A callback that is not given keeps the end action set before.
    void StartCountdown(int unixCountTime, std::function<void()> callback, std::string prefix, std::string suffix);
    void SetText(const std::string& textToDisplay);
    void CallbackCall();
    void Update() override;
};
