#pragma once

#include "engine/component.h"

namespace engine {

// Base of the controls that respond to the pointer (buttons, toggles, sliders,
// input fields, dropdowns).
class Selectable : public Component {
public:
    bool interactable = true;

    // Responds now: its own flag, enabled and active, and every canvas group above
    // it interactable.
    bool IsInteractable() const;

    // A pointer click that reached this control through the hit-test. Does nothing
    // when the control does not respond.
    void Press();

protected:
    virtual void OnPress() {}
};

}  // namespace engine
