#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/signal.h"
#include "engine/ui/sprite.h"
#include "home_social/team_info.h"
#include "profile/team_page_hooks.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace engine

class LocalizedText;
class MemberManagement;
class UIWindow;

// Makes one row (a member or a join request) under the parent and returns its object,
// which carries a TeamMemberRow.
using TeamRowTemplate = std::function<engine::GameObject&(engine::GameObject* parent)>;

// One row of members or of join requests.
class TeamMemberRow : public engine::Component {
public:
    TeamPlayerInfo PlayerInfo;
    engine::Handle<MemberManagement> MemberManagementScript;
    engine::Handle<engine::Button> RowButton, ProfileButton, AcceptButton, RejectButton;
    engine::Handle<engine::Label> MemberNameText, TeamContributionText;
    engine::Handle<engine::Image> AvatarImage, RoleIcon, ContributionIcon;
    engine::SpriteRef ContributionSprite;
    engine::Handle<UIWindow> TeamContributionWindow;

    void Awake() override;
    void ShowMemberInfo(const TeamPlayerInfo& playerInfo, bool teamComp);
    void ShowMemberManagement();
    void ShowMemberContribution();
    void AcceptRequest();
    void RejectRequest();
    // The avatar's click: the member's profile in the profile window.
    void OpenProfile();
};

// The member menu: promote, demote or kick the member of a row of the player's own team.
class MemberManagement : public engine::Component {
public:
    TeamPlayerInfo thisPlayerInfo;
    engine::Handle<engine::Button> PromoteToCaptainButton, PromoteToAssistantButton, PromoteToMemberButton, KickButton;
    engine::Handle<UIWindow> Window;
    bool Promote2Captain = false;
    bool Promote2Assistant = false;
    bool Promote2Member = false;

    void Awake() override;
    void ShowMemberManagementMenu();
    void PositionTo(const engine::GameObject& newPosition);
    void PromoteToCaptain();
    void PromoteToAssistant();
    void PromoteToMember();
    void KickMember();
    void Hide();

private:
    engine::Routine PromoteIE();
    engine::Routine KickIE();
    void AfterSuccess();
};

// The team detail page: one team's numbers, conditions and members, with the one action
// button through which the player joins, asks to join, cancels his request or leaves.
class TeamDetailScript : public engine::Component, public TeamPageHooks {
public:
    static constexpr const char* kLeaveQuestion = "Do you really want to leave your current team ?";
    static TeamDetailScript* instance() { return instance_.Get(); }

    ::TeamInfo TeamInfo;
    bool Refresh = false;
    engine::Handle<MemberManagement> PromotionOptionScript;
    engine::Handle<UIWindow> TeamDetailWindow;
    engine::Handle<engine::Button> JoinTeamButton, BackButton, EditTeamButton;
    // Opens the join requests; there only for the captain and the assistants of the own team.
    engine::Handle<engine::Button> RequestsButton;
    engine::Handle<engine::Label> JoinTeamLabel;
    engine::Handle<LocalizedText> JoinTeamLoc, EntryRequirementLoc;
    engine::Handle<engine::Label> CombinedTrophiesText, TeamNameText, MemberCountText, MemberCountText2,
        TeamDescriptionText, EntryRequirementText, TeamTypeText;
    engine::Handle<engine::Image> teamLogoImage, Checkmark1, Checkmark2, Checkmark3;
    engine::Handle<engine::GameObject> MembersParent;
    TeamRowTemplate MemberRow;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void SetRefresh() override { Refresh = true; }
    void ShowTeamInfo(const ::TeamInfo& teamInfo);
    // Whether the page is in sight with the player's own team on it.
    bool ShowsOwnTeam() const;
    void JoinTeam();
    void SendTeamRequest();
    void CancelTeamRequest();
    void LeaveTeam();

private:
    engine::Routine JoinTeamIE(int teamID);
    engine::Routine TeamRequestIE(int teamID);
    engine::Routine LeaveTeamIE();
    void AskToLeave();

    engine::ScopedSubscriptions profileLoads_;
    static inline engine::Handle<TeamDetailScript> instance_;
};

// The pending join requests of the player's team, with accept and reject.
class TeamRequestScreen : public engine::Component {
public:
    static TeamRequestScreen* instance() { return instance_.Get(); }

    engine::Handle<engine::GameObject> ContentTransform;
    engine::Handle<UIWindow> Window;
    TeamRowTemplate RequestRow;
    bool reload = false;
    bool profileReload = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ShowTeamRequestsScreen();
    void GoBack();
    void AcceptRequest(int userID);
    void RejectRequest(int userID);
    // The rows rebuilt from TeamRequests.instance.
    void ShowRequests();

private:
    engine::Routine GetRequestsIE();
    engine::Routine ManageRequestIE(int userID, bool accept);

    static inline engine::Handle<TeamRequestScreen> instance_;
};
