#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "engine/ui/canvas_group.h"

namespace engine {
class Label;
}  // namespace engine

enum class WindowStatus { Shown = 0, Hidden = 1 };

// The show/hide switch of a panel: at once, with a short scale pop, with an eased
// fade, or shown for a while. Shown means alpha 1 with pointer input on; hidden
// means alpha 0 with input off. During an animation the visuals move while
// `CurrentState` keeps its old value; whichever animation ends last decides.
class UIWindow : public engine::Component {
public:
    engine::Handle<engine::Label> textToShow;
    // The panel the scale pops act on: the window's own object.
    engine::Handle<engine::GameObject> thisTransform;
    float timer = -1.0f;
    engine::Ease easeIn = engine::Ease::OutQuad;
    engine::Ease easeOut = engine::Ease::InQuad;
    float easeDuration = 0.5f;
    WindowStatus StartingState = WindowStatus::Hidden;
    WindowStatus CurrentState = WindowStatus::Hidden;
    bool isShown = false;

    void Awake() override;
    void Update() override;

    void Show();
    void Hide(bool turnOff);
    void Toggle();
    void ShowWithAnim();
    void HideWithAnim(bool turnOff);
    void ShowWithEase();
    void HideWithEase(bool turnOff);
    void ShowForSeconds(float time);
    void SetText(const std::string& text);
    void ApplyVisualState(WindowStatus state, bool turnOff);
    void SetCanvasAlpha(float alpha);

    engine::CanvasGroup* canvasGroup() const { return canvasGroup_.Get(); }

private:
    engine::Routine ShowWithAnimIE();
    engine::Routine HideWithAnimIE(bool turnOff);
    engine::Routine ShowWithEaseIE();
    engine::Routine HideWithEaseIE(bool turnOff);
    void FinishHide(bool turnOff);

    engine::Handle<engine::CanvasGroup> canvasGroup_;
    // A window shown or hidden before it woke (its screen built switched off, then filled
    // and opened in one go) keeps that state when it wakes, rather than its starting one.
    bool awake_ = false;
    engine::Tween popTween_;  // the scale pop in or out that runs now
    bool setBeforeAwake_ = false;
};
