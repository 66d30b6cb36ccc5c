/*
 * Passes the shooting calls on to the shot card, the history and the floating texts, and drops a
 * call whose widget is not set. Registration lasts from OnEnable to OnDisable, so shooting finds
 * this component only while it is enabled. ShowFloatingText adds copies to floatingTexts, and
 * ResetPanel destroys them.
 */
#include "race/shooting_panels.h"

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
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
    // A copy may already be gone, so each handle is resolved first. Clearing the list also lets
    // the next text start at the top again.
    for (auto& copy : floatingTexts)
        if (FloatingText* f = copy.Get()) engine::GameObject::Destroy(&f->gameObject());
    floatingTexts.clear();
}
void ShootingPanels::UpdateRangeOutcome(int shootingRangeIndex, int missedShots) {
    if (ShootingsHistory* h = shootingsHistory.Get()) h->UpdateRangeOutcome(shootingRangeIndex, missedShots);
}
void ShootingPanels::ShowFloatingText(const std::string& text) {
    engine::GameObject* parent = floatingTextParent.Get();
    if (!floatingText || !parent) return;
    engine::GameObject& copy = floatingText(parent);
    FloatingText* shown = copy.GetComponent<FloatingText>();
    if (!shown) shown = &copy.AddComponent<FloatingText>();
    if (auto* rect = copy.GetComponent<engine::RectTransform>()) {
        const engine::Vector2 at = rect->anchoredPosition();
        // The list does not hold this copy yet, so its size is the number of earlier texts: with a
        // step of 60 and two in the list, a third starting at y 10 goes to -110.
        rect->SetAnchoredPosition({at.x, at.y - floatingTextStep * static_cast<float>(floatingTexts.size())});
    }
    copy.SetActive(true);
    shown->ShowText(text);
    floatingTexts.emplace_back(shown);
}

}  // namespace race
