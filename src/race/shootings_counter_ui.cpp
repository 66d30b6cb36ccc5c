/*
 * Slides the range bar between two heights and pops a check mark on it for each shooting that
 * ends. Start records both heights and sets up the icons and marks. From then on race events drive
 * the bar: a finished shooting adds a mark, while a camera zoom or a nearby range brings the bar
 * to its shown height. The subscriptions last from enable to disable.
 */
#include "race/shootings_counter_ui.h"

#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "race/game_data_holder.h"
#include "race/game_events.h"
#include "race/gameplay_manager.h"
#include "race/shooting_range.h"
#include "race/stages_controller.h"

namespace race {

void ShootingsCounterUi::OnEnable() {
    events_.Add(GameEvents::OnShootingEnded, this, [this] { AddVisitedRange(); });
    events_.Add(GameEvents::OnCameraZoomed, this, [this] { Show(); });
    events_.Add(GameEvents::OnShootingRangeProximity, this, [this](bool close) { ShootingRangeClose(close); });
}

void ShootingsCounterUi::OnDisable() { events_.Clear(); }

void ShootingsCounterUi::Start() {
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    rectTransform = &rect;
    // Taken from where the scene placed the bar, so it has to be read before any slide moves it.
    showedPosition = transform().localPosition();
    // One bar height above the shown spot: shown at y = -40 with a height of 80, the bar hides at
    // y = 40.
    hiddenPosition = showedPosition + engine::Vector3(0.0f, rect.height(), 0.0f);
    const GameplayManager* manager = GameplayManager::instance();
    const StagesController* stages = manager ? manager->stagesControl.Get() : nullptr;
    std::shared_ptr<GameDataHolder> data = GameDataHolder::instance();
    const size_t ranges = stages ? stages->GetAllShootingRanges().size() : 0;
    for (size_t i = 0; i < ranges; ++i) {
        const ShootingRange* range = stages->GetAllShootingRanges()[i].Get();
        // A bar with fewer icons than the track has ranges shows the ones it has.
        if (i < targets.size())
            if (engine::Image* icon = targets[i].Get()) {
                icon->gameObject().SetActive(true);
                // Without the data holder or the range, the icon still shows, with the sprite it
                // already had.
                if (data && range)
                    icon->sprite = engine::MakeSprite(range->stageType == StageType::PRONE ? data->proneTargetIcon
                                                                                           : data->standTargetIcon);
            }
        // A scale of zero hides the mark and gives the tween in AddVisitedRange its starting
        // point.
        if (i < checkMarks.size())
            if (engine::RectTransform* mark = checkMarks[i].Get())
                mark->transform().SetLocalScale(engine::Vector3(0.0f));
    }
}

void ShootingsCounterUi::AddVisitedRange() {
    // The index is the next mark to pop. With 4 marks, a fifth finished shooting finds index 4 and
    // changes nothing.
    if (index < 0 || static_cast<size_t>(index) >= checkMarks.size()) return;
    if (engine::RectTransform* mark = checkMarks[static_cast<size_t>(index)].Get())
        engine::Tweens::Scale(mark->gameObject(), 1.0f, 0.75f).SetEase(engine::Ease::OutBounce).SetTarget(this);
    // Advances even when the mark's handle is empty, so later shootings still meet their own
    // marks.
    ++index;
}

void ShootingsCounterUi::MoveBarTo(float y) {
    engine::Transform* t = &transform();
    engine::Tweens::To([t] { return t->localPosition().y; },
                       [t](float v) {
                           // Reads the whole position again at each step, so the slide changes y
                           // alone.
                           engine::Vector3 p = t->localPosition();
                           p.y = v;
                           t->SetLocalPosition(p);
                       },
                       y, 1.0f)
        .SetTarget(this);
}

void ShootingsCounterUi::Show() { MoveBarTo(showedPosition.y); }

void ShootingsCounterUi::ShootingRangeClose(bool isClose) {
    if (!isClose) return;
    const GameplayManager* manager = GameplayManager::instance();
    const StagesController* stages = manager ? manager->stagesControl.Get() : nullptr;
    // The bar comes in only while there is a next range; moving away from a range does not hide
    // it.
    if (stages && stages->GetNextRange()) MoveBarTo(showedPosition.y);
}

void ShootingsCounterUi::Close() { MoveBarTo(hiddenPosition.y); }

}  // namespace race
