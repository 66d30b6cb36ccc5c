/*
 * Drives a countdown label: StartCountdown stores the target and the end action, Update rewrites
 * the text on each call until the target has passed, and CallAfter then waits before running the
 * action.
 */
#include "competitions/timer.h"

#include <utility>

#include "engine/routine.h"
#include "engine/ui/label.h"
#include "presentation/preloaded_assets.h"
#include "profile/extension_methods.h"

namespace {

engine::Routine CallAfter(Timer& timer, double seconds) {
    co_await engine::WaitSeconds(seconds);
    // The action is looked up only now, so one set during the wait is the one that runs.
    timer.CallbackCall();
}

}  // namespace

void Timer::StartCountdown(int unixCountTime, std::function<void()> callback, std::string prefix, std::string suffix) {
    textPrefix = std::move(prefix);
    textSuffix = std::move(suffix);
    countToUnix = unixCountTime;
    if (callback) onTimerEnd = std::move(callback);
    timerIsRunning = true;
}

void Timer::SetText(const std::string& textToDisplay) {
    if (engine::Label* label = counterText.Get()) label->SetText(textToDisplay);
}

void Timer::CallbackCall() {
    if (onTimerEnd) onTimerEnd();
}

void Timer::Update() {
    if (!timerIsRunning) return;
    const std::int64_t now = ExtensionMethods::NowUnix();
    const auto left = static_cast<int>(ExtensionMethods::GetTimeDifference(countToUnix, now));
    SetText(textPrefix + PreloadedAssets::FormatRemainingTime(left, false) + textSuffix);
    if (ExtensionMethods::HasPassed(countToUnix, now)) {
        // Cleared first, so that later updates return early and the end action is scheduled once
        // per countdown.
        timerIsRunning = false;
        engine::StartCoroutine(*this, CallAfter(*this, 0.5));
    }
}
