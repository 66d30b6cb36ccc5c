#pragma once

#include "engine/component.h"
#include "engine/signal.h"

namespace engine {

// Beside a control that acts while a finger holds it (a hold button): the hit test tells it
// when the finger goes down on the control (true) and when it comes up again (false), so the
// control acts at once, not on the click that comes with the release. The press is taken only
// while the control responds; the release always follows a press taken, even when the control
// stopped responding meanwhile, so whatever it holds is let go.
class PointerHold : public Component {
public:
    Signal<bool> onHold;

    bool held() const { return held_; }
    // Through HitTest::PointerDownAt; false when the control does not take the press.
    bool Down();
    void Up();

    void OnDisable() override { Up(); }

private:
    bool held_ = false;
};

}  // namespace engine
