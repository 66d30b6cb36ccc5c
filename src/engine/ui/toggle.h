#pragma once

#include "engine/handle.h"
#include "engine/signal.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"

namespace engine {

class ToggleGroup;
class GameObject;

// An on/off switch. A press flips it (inside a group that allows no switching off,
// pressing the toggle that is on changes nothing).
class Toggle : public Selectable {
public:
    Signal<bool> onValueChanged;
    // The mark shown while on (optional).
    Handle<GameObject> graphic;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnDestroy() override;

protected:
    void OnPress() override;

private:
    void Apply(bool on, bool notify);

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
};

}  // namespace engine
