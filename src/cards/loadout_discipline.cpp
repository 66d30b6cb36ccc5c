/*
 * Runs one discipline tab, from its click to its look. A click only asks the loadout screen to
 * change discipline; the tab's look changes through SetStatus, which stores the status and
 * redraws.
 */
#include "cards/loadout_discipline.h"

#include "cards/loadout_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/preloaded_assets.h"
#include "profile/player_manager.h"

void LoadoutDiscipline::Awake() {
    if (engine::Button* button = ThisButton.Get()) {
        button->onClick.AddListener(this, [this] { SelectDiscipline(); });
    }
    CurrenStatus = InitialStatus;
    Apply();
}

// Writes the power once, from row 1 of the power grid; later changes of the grid do not reach this
// label through this class.
void LoadoutDiscipline::Start() {
    engine::Label* power = large() ? LoadoutPowerText.Get() : nullptr;
    const PlayerManager* player = PlayerManager::Instance();
    if (power != nullptr && player != nullptr && LoadoutGrids::ValidDiscipline(discipline)) {
        power->SetText(std::to_string(player->LoadoutPowers[1][static_cast<std::size_t>(discipline)]));
    }
}

void LoadoutDiscipline::SelectDiscipline() {
    if (LoadoutManager* screen = LoadoutManager::instance()) screen->ChangeDiscipline(discipline);
}

void LoadoutDiscipline::SetStatus(ButtonStatus newStatus) {
    CurrenStatus = newStatus;
    Apply();
}

// Redraws from CurrenStatus alone, so it can be repeated freely. It asks the virtual large(), so
// calling it from a constructor would miss the compact tab's answer.
void LoadoutDiscipline::Apply() {
    const bool selected = CurrenStatus == ButtonStatus::Selected;
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (engine::Image* image = ButtonImage.Get()) image->sprite = selected ? SelectedButton : DeselectedButton;
    if (engine::Image* icon = DisciplineIcon.Get()) {
        if (assets != nullptr) {
            icon->sprite =
                selected ? assets->DisciplineIconsSelected.At(discipline) : assets->DisciplineIcons.At(discipline);
        }
        if (large()) {
            icon->gameObject().transform().SetLocalPosition(selected ? engine::Vector3{0, 0, 0}
                                                                     : engine::Vector3{0, 22, 0});
        }
    }
    // Transparency hides the power of a selected tab while its label object stays active.
    if (engine::Label* power = large() ? LoadoutPowerText.Get() : nullptr) power->color.a = selected ? 0.0f : 1.0f;
}
