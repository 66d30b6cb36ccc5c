/*
 * Shows either a countdown or an open button for one championship, depending on whether its start
 * has passed. SetData picks the state. When the countdown runs out, its callback goes through
 * ShowButton into a coroutine that downloads the list if needed, refreshes the screen and swaps
 * the timer for the button. A separate coroutine loads the championship scene.
 */
#include "competitions/championships_panel.h"

#include "competitions/timer.h"
#include "competitions/tournaments_manager.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "profile/extension_methods.h"
#include "profile/player_manager.h"

void ChampionshipsPanel::Awake() {
    const PlayerManager* player = PlayerManager::Instance();
    for (auto& label : userName)
        if (engine::Label* l = label.Get(); l && player) l->SetPlainText(player->user_name);
}

void ChampionshipsPanel::SetData(const TournamentData& tournament) {
    data = tournament;
    if (engine::Label* name = championshipsName.Get()) name->SetPlainText(data.tournamentName);
    // Both branches set both objects, so a later call with other data can switch the panel back
    // from button to countdown.
    if (data.HasStarted(ExtensionMethods::NowUnix())) {
        if (engine::Button* b = goToChampionshipButton.Get()) b->gameObject().SetActive(true);
        if (Timer* t = timer.Get()) t->gameObject().SetActive(false);
        return;
    }
    if (engine::Button* b = goToChampionshipButton.Get()) b->gameObject().SetActive(false);
    if (Timer* t = timer.Get()) {
        t->gameObject().SetActive(true);
        // The callback holds a handle and checks it, so a countdown that ends after the panel is
        // gone does nothing.
        t->StartCountdown(
            data.dateStart,
            [self = engine::Handle<ChampionshipsPanel>(this)] {
                if (ChampionshipsPanel* panel = self.Get()) panel->ShowButton();
            },
            "", "");
    }
}

void ChampionshipsPanel::ShowButton() { engine::StartCoroutine(*this, ShowButtonIE()); }

engine::Routine ChampionshipsPanel::ShowButtonIE() {
    TournamentsManager* manager = TournamentsManager::instance();
    if (manager && !manager->LocalAnswers()) {
        auto download = manager->DownloadList();
        co_await engine::WaitFor(download);
    }
    // Looked up after the wait, because the screen may have changed or closed during the download.
    if (TournamentsScreen* screen = TournamentsScreen::instance()) screen->OnRefresh();
    if (engine::Button* b = goToChampionshipButton.Get()) b->gameObject().SetActive(true);
    if (Timer* t = timer.Get()) t->gameObject().SetActive(false);
}

void ChampionshipsPanel::GoToChampionShip() { engine::StartCoroutine(*this, GoToChampionShipIE()); }

engine::Routine ChampionshipsPanel::GoToChampionShipIE() {
    engine::SceneManager& scenes = engine::Runtime::Get().scenes();
    if (scenes.GetSceneByName("Homescreen") != nullptr) {
        auto unload = scenes.UnloadSceneAsync("Homescreen");
        co_await engine::WaitFor(unload);
    }
    scenes.LoadSceneAsync(kChampionshipsBuildIndex, engine::LoadSceneMode::Single);
}
