#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/tween.h"

#include <functional>
#include <string>

namespace engine {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine

namespace race {

// One penalty countdown: a fill that runs once per loop and the number of loops left.
class PenaltyCounter : public engine::Component {
public:
    float segmentDuration = 20.0f;
    engine::Handle<engine::Image> counterImage;
    engine::Handle<engine::Label> counterText;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::CanvasGroup> all;
    engine::Tween timerTween;
    engine::Tween fadeTween;
    int index = 0;
    bool hideEverything = false;

    // Runs `loops` segments of `segmentDuration`; after the last one the label goes blank, the
    // counter fades out and `onFinished` runs (when given).
    void StartCountdown(int loops, std::function<void()> onFinished, bool hideEverything);
    // The label: the number, or blank for -1.
    void SetCounter(int segment);
    void SetFill(float value);
    // A countdown runs: its segment tween exists and plays.
    bool IsActive() const { return timerTween.IsPlaying(); }
    void ShowCounter();
    void HideCounter();
    // The label as it reads now (for a display without a label object too).
    const std::string& counterValue() const { return counterValue_; }
    float fill() const { return fill_; }

private:
    void Fade(float alpha);
    std::string counterValue_;
    float fill_ = 0.0f;
    int loopsSeen_ = 0;
};

}  // namespace race
