/*
 * Opens the team scene on a screen that fits the player, answers the tab toggles and leads back to
 * the home scene. Start picks the first screen from the player's team ID; ShowScreen shows its
 * window and switches on its toggle, and the toggle handlers call on the screen's script, where
 * there is one, and select its tab. A handler called with false only hides its screen.
 * PlayerManager is looked up anew at each use and may be absent.
 */
#include "home_social/teams_manager.h"

#include "cards/player_frame_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "home_social/team_competition_screen.h"
#include "home_social/team_detail_script.h"
#include "home_social/team_edit_script.h"
#include "home_social/team_screen_script.h"
#include "home_social/team_search_script.h"
#include "presentation/ui_window.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"

namespace {

PlayerManager* Player() { return PlayerManager::Instance(); }

// Gives null for an index out of range as well as for an emptied handle, so callers need a single
// check. The sign is tested before the cast, which would turn -1 into a huge index.
template <class T>
T* At(const std::vector<engine::Handle<T>>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)].Get() : nullptr;
}

// Tab numbers are not screen indexes: tab 0 is the detail page (screen 3), 1 my team (0), 2 the
// competition (5), 3 why-team (6) and 4 the search (1).
void SelectTab(int tab) {
    if (TeamScreenScript* screen = TeamScreenScript::instance()) screen->SelectTab(tab);
}

}  // namespace

void TeamsManager::Awake() {
    // Unlike the other screens, a second hub takes over: the newest team scene is the one shown.
    if (instance_ && instance_.Get() != this) {
        engine::Log::Warning("More than one instance of TeamsManager found");
    }
    instance_ = this;
    PlayerManager* player = Player();
    if (ReloadButton) {
        ReloadButton->onClick.AddListener(this, [] {
            if (PlayerManager* p = Player()) p->RestartApp();
        });
    }
    // The player manager gets this scene's inactivity window and text in place of those it held
    // before.
    if (player) {
        player->InactivityWindow = InactivityWindow;
        player->InactivityText = InactivityText;
    }
}

void TeamsManager::Start() { ShowInitialScreen(); }

// The balances of the top bars follow every profile download (the one after a team box among
// them), as on the other screens with player frames.
void TeamsManager::OnEnable() { whileEnabled_.Add(MyUIEvents::OnResourceChange, this, [this] { UpdateTopBars(); }); }

// Pairs with OnEnable, so that a hub switched off and on again is not subscribed twice.
void TeamsManager::OnDisable() { whileEnabled_.Clear(); }

void TeamsManager::OnDestroy() {
    // A newer hub may have taken the place already, and the old one must not clear it on its way
    // out.
    if (instance_.Get() == this) instance_.Reset();
}

void TeamsManager::SetToggleUsable(int index, bool usable) {
    if (engine::Toggle* toggle = At(Toggles, index)) toggle->interactable = usable;
}

void TeamsManager::ShowInitialScreen() {
    PlayerManager* player = Player();
    if (!player) return;
    const bool inTeam = player->myTeamInfo.ID > 0;
    // These three screens show the player's own team, so their toggles are dead without one;
    // search and why-team stay usable.
    for (int index : {kMyTeam, kDetail, kCompetition}) SetToggleUsable(index, inTeam);
    if (!inTeam) {
        // The screen asked for (the profile's team competition button) waits for a visit with a team.
        ShowScreen(kWhyTeam);
        SelectTab(3);
        return;
    }
    if (player->TeamScreenToShow == kDefaultScreen) {
        ShowScreen(kMyTeam);
    } else {
        ShowScreen(player->TeamScreenToShow);
        // The request holds for one visit; left in place, it would open the same screen the next
        // time too.
        player->TeamScreenToShow = kDefaultScreen;
    }
}

// Index 2 and indexes outside TeamScreens are ignored. Toggles may be the shorter list, since At
// gives null past its end.
void TeamsManager::ShowScreen(int index) {
    if (index == 2 || index < 0 || static_cast<size_t>(index) >= TeamScreens.size()) return;
    if (UIWindow* window = At(TeamScreens, index)) {
        window->gameObject().SetActive(true);
        window->Show();
    }
    if (index == kRequests) return;
    if (engine::Toggle* toggle = At(Toggles, index)) toggle->SetIsOn(true);
}

void TeamsManager::HideScreen(int screenIndex) {
    if (UIWindow* window = At(TeamScreens, screenIndex)) window->Hide(false);
}

void TeamsManager::ShowTeamScreen(bool on) {
    if (!on) {
        HideScreen(kMyTeam);
        return;
    }
    if (TeamScreenScript* screen = TeamScreenScript::instance()) screen->ShowTeamScreen();
    SelectTab(1);
}

void TeamsManager::ShowSearchScreen(bool on) {
    if (!on) {
        HideScreen(kSearch);
        return;
    }
    if (TeamSearchScript* search = TeamSearchScript::instance()) search->ShowSearchScreen();
    SelectTab(4);
}

void TeamsManager::ShowTeamDetail(bool on) {
    if (!on) {
        HideScreen(kDetail);
        return;
    }
    PlayerManager* player = Player();
    if (TeamDetailScript* detail = TeamDetailScript::instance(); detail && player)
        detail->ShowTeamInfo(player->myTeamInfo);
    SelectTab(0);
}

void TeamsManager::ShowTeamComeptition(bool on) {
    if (!on) {
        HideScreen(kCompetition);
        return;
    }
    if (TeamCompetitionScreen* screen = TeamCompetitionScreen::instance()) screen->ShowTeamCompetitionScreen();
    SelectTab(2);
}

void TeamsManager::ShowWhyTeam(bool on) {
    if (!on) {
        if (WhyTeamGo) WhyTeamGo->SetActive(false);
        return;
    }
    PlayerManager* player = Player();
    // Creating a team is offered only when the player is known and has none; without a
    // PlayerManager the button is off.
    if (WhyTeamsCreateButton) WhyTeamsCreateButton->interactable = player && player->myTeamInfo.ID <= 0;
    if (WhyTeamGo) WhyTeamGo->SetActive(true);
    SelectTab(3);
}

void TeamsManager::EditTeam() {
    // The object is activated before the instance is looked up, because a form that registers
    // itself on waking could not be found earlier.
    if (TeamEditGO) TeamEditGO->SetActive(true);
    if (TeamEditScript* edit = TeamEditScript::instance()) edit->ShowTeamEdit();
}

void TeamsManager::ChangeScene(const std::string& SceneName) {
    if (PlayerManager* player = Player()) player->MyLoadScene(SceneName, true);
}

void TeamsManager::UpdateTopBars() {
    for (const auto& bar : TopBars)
        if (PlayerFrameManager* frame = bar.Get()) frame->UpdateInfo();
}

void TeamsManager::BackToHomescreen() { engine::StartCoroutine(*this, BackToHomescreenIE()); }

// Loads the home scene beside the team scene and unloads the team scene last, so a failed load
// leaves the player where they were, with an error in the log.
engine::Routine TeamsManager::BackToHomescreenIE() {
    engine::SceneManager& scenes = engine::Runtime::Get().scenes();
    auto load = scenes.LoadSceneAsync(1, engine::LoadSceneMode::Additive);
    co_await engine::WaitFor(load);
    // Asked for again after the wait, so that no reference from before the suspension is used.
    engine::SceneManager& live = engine::Runtime::Get().scenes();
    if (!load->Succeeded()) {
        engine::Log::Error("The home scene could not be loaded: " + load->error());
        co_return;
    }
    if (engine::Scene* home = load->scene()) live.SetActiveScene(home);
    // This routine ends with the team scene it unloads.
    live.UnloadSceneAsync(live.NameOfBuildIndex(kBuildIndex));
}
