/*
 * Writes the player's identity and race position, and animates one cell per range with its misses.
 * Start takes the player data from the race manager and SetPanel refreshes what can change during
 * the race; both end in ShowIdentity, which needs that data. UpdateRangeOutcome works apart from
 * them, on the panel's width and a single cell.
 */
#include "race/shootings_history.h"

#include "engine/game_object.h"
#include "engine/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/preloaded_assets.h"
#include "race/gameplay_manager.h"
#include "race/local_player.h"

namespace race {

void ShootingsHistory::Start() {
    if (const GameplayManager* manager = GameplayManager::instance()) playerData = manager->localPlayerData;
    ShowIdentity();
}

void ShootingsHistory::ShowIdentity() {
    const GameplayManager* manager = GameplayManager::instance();
    // Without player data or its entry, the labels and the flag keep what they show.
    const OpponentInfo* entry = playerData ? playerData->opponentInfo.get() : nullptr;
    if (!entry) return;
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (engine::Label* name = playerName.Get()) {
        name->SetPlainText(entry->name);
        // A specialName of 0, absent assets or a failed lookup all end in an empty preset name,
        // which clears a gradient left by an earlier call.
        const TextGradient* gradient =
            entry->specialName != 0 && assets ? assets->GetTextGradient(entry->specialName) : nullptr;
        name->gradientPreset = gradient ? gradient->name : std::string();
    }
    // In debug mode the name is filled in, but the flag and country stay as they were.
    if (manager && manager->debugMode) return;
    // A nation without a flag shows its short name alone, not a blank patch.
    if (engine::Image* flag = flagImage.Get()) {
        flag->sprite = assets ? assets->flags.At(entry->nationality) : nullptr;
        flag->SetEnabled(flag->sprite != nullptr);
    }
    if (engine::Label* country = nationality.Get())
        country->SetText(PreloadedAssets::CountriesShort.At(entry->nationality));
}

void ShootingsHistory::SetPanel() {
    if (engine::Label* name = playerName.Get()) {
        // Ends with the name's object active, even if it was off before.
        name->gameObject().SetActive(false);
        name->gameObject().SetActive(true);
    }
    const GameplayManager* manager = GameplayManager::instance();
    const LocalPlayer* local = manager ? manager->localPlayer.Get() : nullptr;
    if (engine::Label* position = currentPosition.Get(); position && local)
        position->SetText(std::to_string(local->currentPosition));
    ShowIdentity();
}

void ShootingsHistory::UpdateRangeOutcome(int rangeindex, int missedShots) {
    if (rangeindex < 0 || static_cast<size_t>(rangeindex) >= shootingOutcome.size()) return;
    engine::Label* label = shootingOutcome[static_cast<size_t>(rangeindex)].Get();
    if (!label) return;
    engine::GameObject* cell = label->gameObject().parent();
    engine::RectTransform* panel = &engine::RectTransform::Of(gameObject());
    // The tween's end comes half a second later, when the label or cell may be gone, so the
    // callback holds handles and checks them.
    engine::Handle<engine::Label> labelHandle = label;
    engine::Handle<engine::GameObject> cellHandle = cell;

    // Relative, so the cell width is added to the panel's present size: a panel of 200 by 90 ends
    // at 268 by 90.
    engine::Tween grow =
        engine::Tweens::To([panel] { return panel->size(); }, [panel](engine::Vector2 s) { panel->SetSize(s); },
                           engine::Vector2(kCellWidth, 0.0f), 0.5f)
            .SetRelative()
            .SetEase(engine::Ease::OutBounce)
            .OnComplete([labelHandle, cellHandle, missedShots] {
                // The number is written and the cell switched on only once the panel has made room
                // for it.
                if (engine::Label* l = labelHandle.Get()) l->SetText(std::to_string(missedShots));
                if (engine::GameObject* c = cellHandle.Get()) c->SetActive(true);
            });
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Insert(0.0f, grow);
    if (cell) {
        engine::Transform* t = &cell->transform();
        // Starts at 0.5, just as the widening ends. The 1 is added to the cell's scale, so a cell
        // has to stand at 0 to end at full size. Call this once per range: a repeat would add
        // another 1 to the scale and another 68 to the width.
        sequence.Insert(
            0.5f, engine::Tweens::To([t] { return t->localScale(); }, [t](engine::Vector3 s) { t->SetLocalScale(s); },
                                     engine::Vector3(1.0f), 0.5f)
                      .SetRelative()
                      .SetEase(engine::Ease::OutBounce));
    }
    sequence.SetTarget(this);
}

}  // namespace race
