/*
 * Moves a text left frame by frame in a coroutine and puts it back at the starting point once it
 * has passed its own width. `isActive` keeps the loop running.
 */
#include "presentation/scrolling_text.h"

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/rect_transform.h"

void ScrollingText::Awake() { _transform = &engine::RectTransform::Of(gameObject()); }

void ScrollingText::OnEnable() {
    isActive = true;
    engine::StartCoroutine(*this, Scroll());
}

void ScrollingText::ContinueScrolling() {
    isActive = true;
    engine::StartCoroutine(*this, Scroll());
}

void ScrollingText::StarScrolling() {
    // Ends a Scroll that still runs, as two loops would move the text at double speed.
    StopAllCoroutines();
    engine::StartCoroutine(*this, StarScrollingIE());
}

void ScrollingText::StopScrolling() { engine::StartCoroutine(*this, StopScrollingIE()); }

void ScrollingText::PutAtStart() {
    engine::RectTransform* start = startingPoint.Get();
    if (start) transform().SetPosition(start->transform().position());
}

engine::Routine ScrollingText::StarScrollingIE() {
    co_await engine::NextFrame{};
    isActive = true;
    engine::StartCoroutine(*this, Scroll());
}

engine::Routine ScrollingText::StopScrollingIE() {
    co_await engine::NextFrame{};
    isActive = false;
    PutAtStart();
    StopAllCoroutines();  // this routine included; it ends here
}

engine::Routine ScrollingText::Scroll() {
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
    engine::RectTransform* rect = _transform.Get();
    if (!rect) co_return;
    // Measured once per run; the loop keeps this limit until Scroll is started again.
    const float width = rect->width();
    PutAtStart();
    while (isActive) {
        // Looked up again after each wait, because the rectangle may have gone between frames.
        rect = _transform.Get();
        if (!rect) co_return;
        engine::Vector2 p = rect->anchoredPosition();
        // At 100 units per second, a frame of 0.02 s moves the text 2 units.
        p.x -= scrollSpeed * engine::Time::deltaTime();
        rect->SetAnchoredPosition(p);
        if (rect->anchoredPosition().x < -width) PutAtStart();
        co_await engine::NextFrame{};
    }
}
