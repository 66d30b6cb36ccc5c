#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "race/shooting_panel_hooks.h"

#include <vector>

namespace race {

class FloatingText;
class ShootingsHistory;
class ShotsInfoPanel;

// The race screen's side of the local shooting: it registers the shot card, the shooting
// record and the time-penalty texts as the panels the shooting controller drives. All of them
// sit in the shooting information panel, so they show and hide with it.
class ShootingPanels : public engine::Component, public ShootingPanelHooks {
public:
    engine::Handle<ShotsInfoPanel> shotsInfoPanel;
    engine::Handle<ShootingsHistory> shootingsHistory;
    // The template of a miss's time-penalty text (a FloatingText label), copied under
    // `floatingTextParent` once per miss; each copy sits below the one before.
    engine::Prefab floatingText;
    engine::Handle<engine::GameObject> floatingTextParent;
    float floatingTextStep = 60.0f;
    // The copies shown at the current range; they go when the panel has faded out.
    std::vector<engine::Handle<FloatingText>> floatingTexts;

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
