#pragma once

#include "engine/math.h"
#include "profile/service_link.h"

#include <string>

namespace race {

// What the local shooting needs of the shooting panels (the shot card with its target row and
// hit marks, the per-range history) and of the HUD's floating text. The panels' component
// registers itself through ShootingPanelLink; without one, shooting runs unseen.
class ShootingPanelHooks {
public:
    virtual ~ShootingPanelHooks() = default;
    // A stop at a range: the shot card and the history prepare for the stand.
    virtual void SetPanel() {}
    virtual void SetHistoryPanel() {}
    virtual void HitTarget(int /*index*/) {}
    virtual void MissedCurrentTarget(int /*index*/) {}
    // The mark of a shot at `offset` from the hit zone's centre (world units).
    virtual void ShowHitMark(const engine::Vector3& /*offset*/, bool /*hit*/) {}
    virtual void ResetPanel() {}
    virtual void UpdateRangeOutcome(int /*shootingRangeIndex*/, int /*missedShots*/) {}
    // The time-penalty text of a miss in Individual races; the widget puts "+" before it.
    virtual void ShowFloatingText(const std::string& /*text*/) {}
};

using ShootingPanelLink = ServiceLink<ShootingPanelHooks>;

}  // namespace race
