#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"

namespace engine {
class Button;
class GameObject;
class Label;
class Toggle;
}  // namespace engine

class PlayerFrameManager;
class UIWindow;

// The hub of the team scene "Teams": it opens the scene on the right screen for a player
// with or without a team, keeps the tab toggles in step with the open screen, opens the
// edit form and leads back to the home scene.
//
// Screen indexes: 0 my team and chat, 1 search, 3 detail page of the own team, 4 the join
// requests (opened without a toggle), 5 team competition, 6 why-team; 2 is never opened.
class TeamsManager : public engine::Component {
public:
    static constexpr const char* kSceneName = "Teams";
    static constexpr int kBuildIndex = 3;
    static constexpr int kDefaultScreen = 99;
    static constexpr int kMyTeam = 0, kSearch = 1, kDetail = 3, kRequests = 4, kCompetition = 5, kWhyTeam = 6;

    static TeamsManager* instance() { return instance_.Get(); }

    std::vector<engine::Handle<PlayerFrameManager>> TopBars;
    std::vector<engine::Handle<UIWindow>> TeamScreens;
    std::vector<engine::Handle<engine::Toggle>> Toggles;
    engine::Handle<engine::GameObject> BoxOpeningGO, ConfirmPopUpGO, InactivityWindow, TeamEditGO, WhyTeamGo;
    // The scene's box reveal, woken for the first team box (the home scene's reveal is the one
    // instance while that scene is still loaded under this one).
    engine::Handle<engine::GameObject> BoxRevealGO;
    // The holder of the scene's profile window, switched on when a member's profile is asked for.
    engine::Handle<engine::GameObject> ProfileGO;
    engine::Handle<engine::Button> ReloadButton, WhyTeamsCreateButton;
    engine::Handle<engine::Label> InactivityText;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowInitialScreen();
    void ShowScreen(int index);
    void HideScreen(int screenIndex);

    // Toggle handlers, bound to the value change of their toggles.
    void ShowTeamScreen(bool on);
    void ShowSearchScreen(bool on);
    void ShowTeamDetail(bool on);
    void ShowTeamComeptition(bool on);
    void ShowWhyTeam(bool on);

    void EditTeam();
    void ChangeScene(const std::string& SceneName);
    void UpdateTopBars();
    void BackToHomescreen();

private:
    engine::Routine BackToHomescreenIE();
    void SetToggleUsable(int index, bool usable);

    engine::ScopedSubscriptions whileEnabled_;

    static inline engine::Handle<TeamsManager> instance_;
};
