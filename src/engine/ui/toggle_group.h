#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {

class Toggle;

// At most one toggle of the group is on; turning one on turns the others off.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other toggle of the group off (with their events).
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;

private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
