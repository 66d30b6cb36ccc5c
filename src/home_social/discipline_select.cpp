/*
 * Gives the home screen's discipline buttons random venues and carries the selected one over to
 * the rest of the screen. Awake registers the first picker and gathers its buttons into a static
 * list; Start then draws the venues, selects the player's free discipline and refreshes the
 * powers. A selection goes to HomescreenManager first and then copies the chosen button's venue,
 * resort name and flag to the play button and the performance detail.
 */
#include "home_social/discipline_select.h"

#include "competitions/stage_progress.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "home_social/discipline_select_button_script.h"
#include "home_social/homescreen_manager.h"
#include "presentation/preloaded_assets.h"
#include "profile/player_manager.h"

void DisciplineSelect::Awake() {
    // A second picker neither registers nor destroys itself.
    if (instance_ && instance_.Get() != this) return;
    instance_ = this;
    registered_ = true;
    disciplineButtons.clear();
    std::vector<DisciplineSelectButtonScript*> buttons;
    // SelectDiscipline takes the button at index k for discipline k + 1, so the children have to
    // be found in discipline order.
    gameObject().GetComponentsInChildren(buttons);
    for (DisciplineSelectButtonScript* b : buttons) disciplineButtons.emplace_back(b);
}

void DisciplineSelect::Start() {
    if (!registered_) return;
    RandomizeResorts();
    UpdateDisciplinePowerTexts();
}

void DisciplineSelect::OnDestroy() {
    if (!registered_) return;
    if (instance_.Get() == this) instance_.Reset();
    disciplineButtons.clear();
}

int DisciplineSelect::VenueDrawBound(int maxStage) {
    if (maxStage < 1) return 1;
    // Stage 5 gives 10 and stage 12 gives 24; from stage 13 on the bound stays at 26.
    return maxStage <= 12 ? 2 * maxStage : 26;
}

void DisciplineSelect::RandomizeResorts() {
    const PlayerManager* player = PlayerManager::Instance();
    const int last = VenueDrawBound(player ? player->max_stage : 1);
    for (const auto& handle : disciplineButtons) {
        DisciplineSelectButtonScript* button = handle.Get();
        if (!button) continue;
        // The upper end is last + 1 so that venue `last` itself can be drawn. The number is stored
        // here because UpdateButton uses its argument without keeping it.
        button->venueID = engine::Random::Range(1, last + 1);
        button->UpdateButton(button->venueID);
    }
    // Comes after the draw, since selecting copies the venue and texts the buttons have just been
    // given.
    SelectDiscipline(player ? player->freeDiscipline : 1);
}

void DisciplineSelect::SelectDiscipline(int discipline) {
    HomescreenManager* home = HomescreenManager::instance();
    if (home) home->ChangeDiscipline(discipline);
    // Read back because the controller holds the current discipline; the highlight and the
    // personal best follow it rather than the argument.
    if (home) discipline = home->currentDiscipline;
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    for (size_t k = 0; k < disciplineButtons.size(); ++k) {
        DisciplineSelectButtonScript* button = disciplineButtons[k].Get();
        if (!button) continue;
        const bool selected = static_cast<int>(k) == discipline - 1;
        if (assets) {
            if (button->buttonImage)
                button->buttonImage->sprite = selected ? assets->SelectedDiscipline : assets->DesectedDiscipline;
            if (button->DisciplineIconImage)
                button->DisciplineIconImage->sprite = selected ? assets->DisciplineIconsSelected[button->discipline]
                                                               : assets->DisciplineIcons[button->discipline];
        }
        if (!selected) continue;
        if (home) home->currentVenueID = button->venueID;
        const std::string venueName = button->ResortNameText ? button->ResortNameText->text() : std::string();
        if (PlayButtonResortText) PlayButtonResortText->SetPlainText(venueName);
        if (PerfDetailResortText) PerfDetailResortText->SetPlainText(venueName);
        engine::SpriteRef flag = button->FlagImage ? button->FlagImage->sprite : nullptr;
        if (PerformanceFlagImage) PerformanceFlagImage->sprite = flag;
        if (flagImage) flagImage->sprite = flag;
    }
    if (PerfDetailPBtext) {
        // The loop above has to run first: it sets currentVenueID, on which the personal best
        // depends. Without a stage table or a controller the time shown is that of 0 seconds.
        const float best = StageProgress::instance && home
                               ? StageProgress::instance->GetPersonalBestInSeconds(home->currentVenueID, discipline)
                               : 0.0f;
        PerfDetailPBtext->SetText(PreloadedAssets::FormatRaceTime(best));
    }
    if (home) home->HidePopUps();
}

void DisciplineSelect::UpdateDisciplinePowerTexts() {
    for (const auto& handle : disciplineButtons)
        if (DisciplineSelectButtonScript* button = handle.Get()) button->UpdatePowerText();
}
