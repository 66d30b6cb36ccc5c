#include "race/shooting_panels.h"

#include "engine/game_object.h"
#include "race/floating_text.h"
#include "race/shootings_history.h"
#include "race/shots_info_panel.h"

namespace race {

void ShootingPanels::OnEnable() { ShootingPanelLink::Register(*this, *this); }
void ShootingPanels::OnDisable() { ShootingPanelLink::Unregister(*this); }

void ShootingPanels::SetPanel() {
    if (ShotsInfoPanel* p = shotsInfoPanel.Get()) p->SetPanel();
}
void ShootingPanels::SetHistoryPanel() {
    if (ShootingsHistory* h = shootingsHistory.Get()) h->SetPanel();
}
void ShootingPanels::HitTarget(int index) {
    if (ShotsInfoPanel* p = shotsInfoPanel.Get()) p->HitTarget(index);
}
void ShootingPanels::MissedCurrentTarget(int index) {
    if (ShotsInfoPanel* p = shotsInfoPanel.Get()) p->MissedCurrentTarget(index);
}
void ShootingPanels::ShowHitMark(const engine::Vector3& offset, bool hit) {
    if (ShotsInfoPanel* p = shotsInfoPanel.Get()) p->ShowHitMark(offset, hit);
}
void ShootingPanels::ResetPanel() {
    if (ShotsInfoPanel* p = shotsInfoPanel.Get()) p->ResetPanel();
}
void ShootingPanels::UpdateRangeOutcome(int shootingRangeIndex, int missedShots) {
    if (ShootingsHistory* h = shootingsHistory.Get()) h->UpdateRangeOutcome(shootingRangeIndex, missedShots);
}
void ShootingPanels::ShowFloatingText(const std::string& text) {
    if (FloatingText* f = floatingText.Get()) {
        f->gameObject().SetActive(true);
        f->ShowText(text);
    }
}

}  // namespace race
