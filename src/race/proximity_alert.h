#pragma once

#include "engine/component.h"
#include "engine/physics.h"

namespace race {

enum class ProximityAlertsType : int { Player = 0, LocalPlayer = 1, NpcPlayer = 2 };

// A volume around a range that tells the skiers of its kind when they come near and leave.
class ProximityAlert : public engine::Component {
public:
    ProximityAlertsType ObjectToAlert = ProximityAlertsType::Player;

    void NotifyObject(engine::Collider& other, bool inProximity);
    void OnTriggerEnter(engine::Collider& other) override { NotifyObject(other, true); }
    void OnTriggerExit(engine::Collider& other) override { NotifyObject(other, false); }
};

}  // namespace race
