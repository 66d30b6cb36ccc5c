/*
 * Shows one shooting as it goes on: the targets still standing, the cartridges left and where the
 * shots struck. SetPanel dresses the card for the range the player is at, HitTarget and
 * MissedCurrentTarget switch the row of one shot, and ResetPanel makes all rows fresh. ShowHitMark
 * adds to hitMarks and fades the whole list anew. That list is the only way back to the mark
 * objects, so call ResetPanel, which destroys them, before SetPanel, which just empties it.
 */
#include "race/shots_info_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "profile/extension_methods.h"
#include "race/gameplay_manager.h"
#include "race/shooting_range.h"
#include "race/stages_controller.h"

namespace race {

namespace {

template <class T>
T* At(const std::vector<engine::Handle<T>>& list, int index) {
    // A bad index and an empty handle both give null, so callers need a single test.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)].Get();
}

bool CurrentRangeIsStand() {
    const GameplayManager* manager = GameplayManager::instance();
    const StagesController* stages = manager ? manager->stagesControl.Get() : nullptr;
    const ShootingRange* range = stages ? stages->currentPlayerRange.Get() : nullptr;
    // With no manager, controller or current range the answer is false, and the card falls back to
    // the prone pictures.
    return range && range->stageType == StageType::STAND;
}

}  // namespace

void ShotsInfoPanel::Start() {
    if (engine::Image* big = bigTarget.Get()) rect = &engine::RectTransform::Of(big->gameObject());
}

void ShotsInfoPanel::SetPanel() {
    const GameplayManager* manager = GameplayManager::instance();
    const StagesController* stages = manager ? manager->stagesControl.Get() : nullptr;
    if (engine::Label* l = rangeName.Get())
        l->SetText("Shooting: " + std::to_string(stages ? stages->GetCurrentStageIndex() : 0));
    const bool stand = CurrentRangeIsStand();
    if (engine::Image* big = bigTarget.Get()) {
        big->sprite = stand ? standingBigTargetSprite : proneBigTargetSprite;
        rect = &engine::RectTransform::Of(big->gameObject());
    }
    if (engine::RectTransform* r = rect.Get()) {
        // Read before the anchors change, because a stretched rect takes its height from them. The
        // picture then becomes a centred square: a height of 300 gives 300 by 300.
        const float h = r->height();
        r->anchorMin = {0.5f, 0.5f};
        r->anchorMax = {0.5f, 0.5f};
        r->SetSize({h, h});
    }
    hitMarks.clear();
    for (const auto& small : smallTargets)
        if (engine::Image* image = small.Get()) image->sprite = stand ? standingSmallTarget : proneSmallTarget;
}

// Sets the three parts of a shot's row together, each looked up on its own, so the lists may
// differ in length.
void ShotsInfoPanel::SetRow(int index, bool small, bool bullet, bool miss) {
    // The shooting controller numbers the shots; a row shorter than the stand's targets
    // simply has nothing to switch for the extra shots.
    if (engine::Image* s = At(smallTargets, index)) s->gameObject().SetActive(small);
    if (engine::GameObject* b = At(bullets, index)) b->SetActive(bullet);
    if (engine::GameObject* m = At(hitInfo, index)) m->SetActive(miss);
}

void ShotsInfoPanel::HitTarget(int index) { SetRow(index, false, false, false); }

// A miss spends the cartridge and leaves the target standing beside its miss marker; a hit clears
// all three.
void ShotsInfoPanel::MissedCurrentTarget(int index) { SetRow(index, true, false, true); }

void ShotsInfoPanel::ResetPanel() {
    // The longest list sets the count: with 5 targets, 5 bullets and 3 miss markers, 5 rows are
    // reset and the last two have no marker to switch.
    const size_t n = std::max({smallTargets.size(), bullets.size(), hitInfo.size()});
    for (size_t i = 0; i < n; ++i) SetRow(static_cast<int>(i), true, true, false);
    for (auto& mark : hitMarks)
        if (engine::Image* image = mark.Get()) engine::GameObject::Destroy(&image->gameObject());
    hitMarks.clear();
}

void ShotsInfoPanel::ShowHitMark(const engine::Vector3& position, bool targetHit) {
    engine::Image* big = bigTarget.Get();
    if (!big || !hitMark) return;
    engine::RectTransform& bigRect = engine::RectTransform::Of(big->gameObject());
    // Half the height serves both axes, which relies on SetPanel having made the picture square.
    // At a height of 300, an offset of 0.054 lands 150 from the centre.
    const float half = bigRect.size().y / 2.0f;
    const float x = ExtensionMethods::Remap(position.x, -kHitRange, kHitRange, -half, half);
    const float y = ExtensionMethods::Remap(position.y, -kHitRange, kHitRange, -half, half);
    engine::GameObject& markObject = engine::GameObject::Instantiate(hitMark, &big->gameObject());
    markObject.transform().SetPosition(big->transform().position() + engine::Vector3(x, y, 0.0f));
    // The prefab needs an Image on its root object, since that is what later fades the mark and
    // lets ResetPanel find it.
    if (engine::Image* mark = markObject.GetComponent<engine::Image>()) hitMarks.emplace_back(mark);

    // Skips marks that are already destroyed, so they don't count in the fade; the order stays
    // oldest to newest.
    std::vector<engine::Image*> live;
    for (auto& h : hitMarks)
        if (engine::Image* image = h.Get()) live.push_back(image);
    const size_t n = live.size();
    for (size_t i = 0; i < n; ++i) {
        engine::Color c = live[i]->color;
        // Only the newest mark can turn red here. It stays red afterwards, since later passes
        // change nothing but its alpha.
        if (i + 1 == n && !targetHit) c = engine::Color(1.0f, 0.0f, 0.0f, c.a);
        // Older marks are fainter: four marks get 0.25, 0.5, 0.75 and 1.
        c.a = static_cast<float>(i + 1) / static_cast<float>(n);
        live[i]->color = c;
    }
}

}  // namespace race
