#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "race/shooting_panel_hooks.h"

namespace race {

class FloatingText;
class ShootingsHistory;
class ShotsInfoPanel;

// The race screen's side of the local shooting: it registers the shot card, the shooting
// record and the HUD's penalty text as the panels the shooting controller drives.
class ShootingPanels : public engine::Component, public ShootingPanelHooks {
public:
    engine::Handle<ShotsInfoPanel> shotsInfoPanel;
    engine::Handle<ShootingsHistory> shootingsHistory;
    engine::Handle<FloatingText> floatingText;

    void SetPanel() override;
    void SetHistoryPanel() override;
    void HitTarget(int index) override;
    void MissedCurrentTarget(int index) override;
    void ShowHitMark(const engine::Vector3& offset, bool hit) override;
    void ResetPanel() override;
    void UpdateRangeOutcome(int shootingRangeIndex, int missedShots) override;
    void ShowFloatingText(const std::string& text) override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace race
