#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {
class RectTransform;
}

// A text line that moves endlessly from right to left and starts again at a fixed
// point once it has left on the left (the news ticker).
class ScrollingText : public engine::Component {
public:
    engine::Handle<engine::RectTransform> startingPoint;
    bool isActive = false;
    engine::Handle<engine::RectTransform> _transform;
    float scrollSpeed = 100.0f;

    void Awake() override;
    void OnEnable() override;

    void ContinueScrolling();
    void StarScrolling();
    void StopScrolling();

private:
    engine::Routine Scroll();
    engine::Routine StarScrollingIE();
    engine::Routine StopScrollingIE();
    void PutAtStart();
};
