/*
 * Picks two entries from the tournament list, one in progress and one not, and shows the selected
 * one in the panels of the scene. SetData chooses the entries and sets the toggles, while
 * Initialize fills or hides the panels from that choice; a refresh runs both in that order, and a
 * toggle change runs only Initialize. The entry pointers lead into the vector held by `list`, so
 * they are valid only as long as that list is kept and must be renewed whenever it is replaced.
 */
#include "competitions/tournaments_screen.h"

#include "competitions/milestones_handler.h"
#include "competitions/status_handler.h"
#include "competitions/tournaments_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/ui/toggle.h"
#include "profile/extension_methods.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"

void TournamentsScreen::Awake() {
    // A duplicate leaves here before it binds a toggle or reads any data.
    if (!ClaimInstance(this, engine::DuplicatePolicy::WarnAndDestroyNew, "TournamentsScreen")) return;
    auto bind = [this](engine::Toggle* toggle, void (TournamentsScreen::*show)(bool)) {
        if (toggle) toggle->onValueChanged.AddListener(this, [this, show](bool isOn) { (this->*show)(isOn); });
    };
    bind(currentTournamentToggle.Get(), &TournamentsScreen::ShowCurrentTournament);
    bind(nextTournamentToggle.Get(), &TournamentsScreen::ShowNextTournament);
    SetData();
}

void TournamentsScreen::OnEnable() {
    // Bound to the enabled state, so a download that arrives while the screen is disabled does not
    // redraw it.
    whileEnabled_.Add(MyUIEvents::TournamentDataDownloaded, this, [this] { OnRefresh(); });
}

void TournamentsScreen::OnDisable() { whileEnabled_.Clear(); }

void TournamentsScreen::OnDestroy() { ReleaseInstance(this); }

// The first match of each kind wins. With entries A (not in progress), B (in progress) and C (not
// in progress), B becomes current, A becomes next and C is not shown.
void TournamentsScreen::SetData() {
    const TournamentsManager* manager = TournamentsManager::instance();
    list = manager ? manager->tournaments : nullptr;
    // The old pointers led into the previous list, which the assignment above may have freed, so
    // they are cleared even when there is no new list.
    currentTournament = nextTournament = nullptr;
    if (list) {
        for (const Tournament& entry : *list) {
            if (entry.inProgress && !currentTournament) currentTournament = &entry;
            if (!entry.inProgress && !nextTournament) nextTournament = &entry;
        }
    }
    if (engine::Toggle* toggle = currentTournamentToggle.Get())
        toggle->gameObject().SetActive(currentTournament != nullptr);
    if (engine::Toggle* toggle = nextTournamentToggle.Get()) toggle->gameObject().SetActive(nextTournament != nullptr);
    // The tournament in progress has precedence, so a refresh also moves a player who was looking
    // at the next one back to it.
    selectedTournament = currentTournament ? currentTournament : nextTournament;
    // Set without notifying, so a choice made by the code does not come back as a toggle change.
    if (engine::Toggle* toggle = currentTournamentToggle.Get())
        toggle->SetIsOnWithoutNotify(selectedTournament == currentTournament);
    // The null check matters when the list is empty: both pointers are then null and equal to the
    // selection, and without it both toggles would be on.
    if (engine::Toggle* toggle = nextTournamentToggle.Get())
        toggle->SetIsOnWithoutNotify(selectedTournament != nullptr && selectedTournament == nextTournament);
}

// The selection has to be renewed first, because Initialize reads through selectedTournament.
void TournamentsScreen::OnRefresh() {
    SetData();
    Initialize();
}

// Switching a toggle off also raises the event, hence the isOn test. Comparing with the selection
// avoids filling the panels again for the entry already shown.
void TournamentsScreen::ShowCurrentTournament(bool isOn) {
    if (isOn && currentTournament && selectedTournament != currentTournament) {
        selectedTournament = currentTournament;
        Initialize();
    }
}

void TournamentsScreen::ShowNextTournament(bool isOn) {
    if (isOn && nextTournament && selectedTournament != nextTournament) {
        selectedTournament = nextTournament;
        Initialize();
    }
}

void TournamentsScreen::Initialize() {
    StatusHandler* status = statusHandler.Get();
    MilestonesHandler* track = milestonesHandler.Get();
    LossesHandler* losses = lossesHandler.Get();
    auto show = [](engine::GameObject* object, bool on) {
        if (object) object->SetActive(on);
    };
    engine::GameObject* display = status && status->displayWindow ? &status->displayWindow->gameObject() : nullptr;
    engine::GameObject* buttons = status ? status->buttonsHolder.Get() : nullptr;
    engine::GameObject* bottom = status ? status->bottomPanel.Get() : nullptr;
    engine::GameObject* trackObject = track ? &track->gameObject() : nullptr;
    if (!selectedTournament) {
        // A refresh that brought an empty list leaves nothing to show.
        for (engine::GameObject* o : {display, buttons, bottom, trackObject, championshipsPanel.Get()}) show(o, false);
        if (losses) losses->gameObject().SetActive(false);
        engine::Log::Error("No tournament to show");
        // An empty screen would leave the player guessing; the restart brings the list afresh.
        ShowRestartWindow();
        return;
    }
    if (selectedTournament->type == TournamentType::championship) {
        for (engine::GameObject* o : {display, trackObject, buttons, bottom}) show(o, false);
        if (losses) losses->gameObject().SetActive(false);
        // Filled before the panel is shown, so it does not appear with the data of an earlier
        // entry.
        if (championshipsPanelHooks && championshipsPanel) championshipsPanelHooks->SetData(selectedTournament->data);
        show(championshipsPanel.Get(), true);
        return;
    }
    show(championshipsPanel.Get(), false);
    for (engine::GameObject* o : {display, trackObject, bottom, buttons}) show(o, true);
    const TournamentsManager* manager = TournamentsManager::instance();
    // The status panel and the milestone track receive the same object. Without a manager it is a
    // copy of the entry's data, so changes made to it do not reach the list.
    std::shared_ptr<TournamentData> data =
        manager ? manager->SharedData(*selectedTournament) : std::make_shared<TournamentData>(selectedTournament->data);
    if (status) status->SetStatus(data);
    if (losses) {
        // Losses matter only to a player who has joined a tournament that is still running.
        if (!data->isJoined || data->HasEnded(ExtensionMethods::NowUnix())) losses->gameObject().SetActive(false);
        else losses->SetLosses(data->tries, data->loses);
    }
    if (track) track->SetMilestones(data, data->milestones);
}

void TournamentsScreen::GoBack() {
    engine::SceneManager& scenes = engine::Runtime::Get().scenes();
    if (engine::Scene* active = scenes.GetActiveScene()) scenes.UnloadSceneAsync(active);
}

void TournamentsScreen::GoChampionships() {
    engine::Runtime::Get().scenes().LoadSceneAsync("Championships", engine::LoadSceneMode::Single);
}

void TournamentsScreen::ShowRestartWindow() {
    if (engine::GameObject* window = restartWindow.Get()) window->SetActive(true);
}

void TournamentsScreen::RestartApp() {
    if (PlayerManager* player = PlayerManager::Instance()) player->RestartApp();
}
