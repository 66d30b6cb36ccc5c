/*
 * Shows and hides a panel through its canvas group's alpha and input flags and through its scale.
 * Show, Hide and Toggle settle the state at once; the animated calls start a coroutine that moves
 * the scale or alpha, waits, and then settles it through Show or FinishHide. Both ways end in
 * ApplyVisualState, which writes state, alpha and input together. The two pops share popTween_, so
 * a new pop stops the one before.
 */
#include "presentation/ui_window.h"

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"

namespace {
// Used for the pop tween and for the wait after it, so that the state settles when the scale
// arrives.
constexpr float kPopSeconds = 0.2f;
}

void UIWindow::Awake() {
    thisTransform = &gameObject();
    // Every window carries its group; a panel built without one gets it here.
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
    canvasGroup_ = group;
    awake_ = true;
    ApplyVisualState(setBeforeAwake_ ? CurrentState : StartingState, false);
}

void UIWindow::Update() {
    if (timer < 0.0f) return;
    timer -= engine::Time::deltaTime();
    if (timer <= 0.0f) {
        // Disarmed before the hide starts: a timer landing exactly on 0, or a frame of
        // length 0 while the game is paused, must not start the hide a second time.
        timer = -1.0f;
        engine::StartCoroutine(*this, HideWithAnimIE(true));
    }
}

void UIWindow::SetCanvasAlpha(float alpha) {
    engine::CanvasGroup* group = canvasGroup_.Get();
    if (!group) return;
    group->alpha = alpha;
    // Input goes off with alpha 0 but does not come back with a higher alpha; ApplyVisualState
    // turns it on.
    if (alpha == 0.0f) group->blocksRaycasts = false;
}

// Before Awake the group handle is still empty, so alpha and input wait until Awake applies the
// recorded state. turnOff counts only for a hidden state, and showing does not switch the object
// back on.
void UIWindow::ApplyVisualState(WindowStatus state, bool turnOff) {
    if (!awake_) setBeforeAwake_ = true;
    SetCanvasAlpha(state == WindowStatus::Hidden ? 0.0f : 1.0f);
    CurrentState = state;
    engine::CanvasGroup* group = canvasGroup_.Get();
    const bool shown = state == WindowStatus::Shown;
    if (group) {
        group->blocksRaycasts = shown;
        group->interactable = shown;
    }
    isShown = shown;
    if (!shown && turnOff) gameObject().SetActive(false);
}

void UIWindow::Show() {
    if (CurrentState != WindowStatus::Hidden) return;
    // A hide's scale-out that had not finished when its object was switched off would go on
    // from here and shrink the window just shown.
    popTween_.Kill();
    transform().SetLocalScale(engine::Vector3(1.0f));
    CurrentState = WindowStatus::Shown;
    ApplyVisualState(WindowStatus::Shown, false);
}

void UIWindow::Hide(bool turnOff) {
    if (CurrentState == WindowStatus::Hidden) return;
    CurrentState = WindowStatus::Hidden;
    ApplyVisualState(WindowStatus::Hidden, turnOff);
}

void UIWindow::Toggle() {
    const WindowStatus next = CurrentState == WindowStatus::Shown ? WindowStatus::Hidden : WindowStatus::Shown;
    CurrentState = next;
    ApplyVisualState(next, false);
}

void UIWindow::ShowWithAnim() { engine::StartCoroutine(*this, ShowWithAnimIE()); }

void UIWindow::HideWithAnim(bool turnOff) { engine::StartCoroutine(*this, HideWithAnimIE(turnOff)); }

void UIWindow::ShowWithEase() { engine::StartCoroutine(*this, ShowWithEaseIE()); }

void UIWindow::HideWithEase(bool turnOff) { engine::StartCoroutine(*this, HideWithEaseIE(turnOff)); }

void UIWindow::ShowForSeconds(float time) {
    engine::StartCoroutine(*this, ShowWithAnimIE());
    // The countdown runs from the call, so the pop-in is part of it: with 3, the pop-out starts
    // after 3 seconds and takes 0.2 more. A negative time leaves Update idle and the window shown.
    timer = time;
}

void UIWindow::SetText(const std::string& text) {
    if (engine::Label* label = textToShow.Get()) label->SetText(text);
}

void UIWindow::FinishHide(bool turnOff) {
    // Another call may have hidden the window during the wait; then turnOff is not acted on
    // either.
    if (CurrentState == WindowStatus::Hidden) return;
    // The scale-out ends where it was going, also when its last step has not run yet.
    if (popTween_.IsActive()) {
        popTween_.Kill();
        if (engine::GameObject* panel = thisTransform.Get()) panel->transform().SetLocalScale(engine::Vector3(0.0f));
    }
    CurrentState = WindowStatus::Hidden;
    ApplyVisualState(WindowStatus::Hidden, turnOff);
}

engine::Routine UIWindow::ShowWithAnimIE() {
    if (engine::GameObject* panel = thisTransform.Get()) {
        panel->transform().SetLocalScale(engine::Vector3(0.0f));
        // For a hidden window input stays off until Show runs after the wait, so a half-grown
        // panel takes no taps. Show also sets the scale to exactly 1.
        SetCanvasAlpha(1.0f);
        popTween_.Kill();
        popTween_ = engine::Tweens::Scale(*panel, 1.0f, kPopSeconds);
        co_await engine::WaitSeconds{kPopSeconds};
    }
    Show();
}

engine::Routine UIWindow::HideWithAnimIE(bool turnOff) {
    if (engine::GameObject* panel = thisTransform.Get()) {
        popTween_.Kill();
        popTween_ = engine::Tweens::Scale(*panel, 0.0f, kPopSeconds);
        co_await engine::WaitSeconds{kPopSeconds};
    }
    FinishHide(turnOff);
}

engine::Routine UIWindow::ShowWithEaseIE() {
    // A finished pop-out leaves the scale at 0, where a fade would show nothing.
    transform().SetLocalScale(engine::Vector3(1.0f));
    if (engine::CanvasGroup* group = canvasGroup_.Get())
        engine::Tweens::Fade(*group, 1.0f, easeDuration).SetEase(easeIn);
    co_await engine::WaitSeconds{easeDuration};
    Show();
}

engine::Routine UIWindow::HideWithEaseIE(bool turnOff) {
    if (engine::CanvasGroup* group = canvasGroup_.Get())
        engine::Tweens::Fade(*group, 0.0f, easeDuration).SetEase(easeOut);
    co_await engine::WaitSeconds{easeDuration};
    FinishHide(turnOff);
}
