/*
 * Runs the team page, its member rows, the leader's member menu and the list of join requests. A
 * row keeps the member it shows and passes taps on to the menu, the request screen or the profile
 * view. Each server action posts a form, waits for the reply and, on success, changes the profile
 * held by PlayerManager, asks for a new one or marks a list for reloading. Redraws caused by
 * arriving profiles or answered requests go through flags that the next Update picks up.
 */
#include "home_social/team_detail_script.h"

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/web_form.h"
#include "home_social/team_post.h"
#include "home_social/team_records.h"
#include "home_social/team_rules.h"
#include "home_social/team_ui.h"
#include "home_social/teams_manager.h"
#include "presentation/confirmation_dialog.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"

namespace {

PlayerManager* Player() { return PlayerManager::Instance(); }
const PreloadedAssets* Assets() { return PreloadedAssets::instance.Get(); }

// Without loaded assets the sprite is null; otherwise a met condition gives the checkmark and an
// unmet one the warning sign.
engine::SpriteRef CheckSprite(bool ok) {
    if (!Assets()) return nullptr;
    return ok ? Assets()->Checkmark : Assets()->Warning;
}

void SetActive(const engine::Handle<engine::Button>& button, bool active) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(active);
}

}  // namespace

// --- TeamMemberRow -----------------------------------------------------------------------------

void TeamMemberRow::Awake() {
    // The row button is not wired here, because its listener depends on the member shown;
    // ShowMemberInfo sets it on each fill.
    if (ProfileButton) ProfileButton->onClick.AddListener(this, [this] { OpenProfile(); });
    if (AcceptButton) AcceptButton->onClick.AddListener(this, [this] { AcceptRequest(); });
    if (RejectButton) RejectButton->onClick.AddListener(this, [this] { RejectRequest(); });
}

void TeamMemberRow::ShowMemberInfo(const TeamPlayerInfo& playerInfo, bool teamComp) {
    // Stored first, since the listeners read PlayerInfo at the time of the tap, not at the time of
    // the fill.
    PlayerInfo = playerInfo;
    PlayerManager* player = Player();
    // A row shows one member after another as the list scrolls: the member menu only for this one's leader.
    engine::Button* rowButton = RowButton.Get();
    // Clearing also keeps listeners from piling up: a row filled three times for a leader would
    // otherwise open the menu three times on one tap.
    if (rowButton) rowButton->onClick.RemoveAllListeners();
    if (player && playerInfo.TeamID == player->myTeamInfo.ID &&
        team_rules::IsLeader(player->myTeamInfo, player->userID)) {
        if (rowButton) rowButton->onClick.AddListener(this, [this] { ShowMemberManagement(); });
    }
    team_ui::SetPlayerName(MemberNameText.Get(), playerInfo.Name, playerInfo.SpecialName);
    if (engine::Image* role = RoleIcon.Get()) {
        // Hidden first, so a plain member does not inherit the icon of the member the row showed
        // before. If both flags are set, the assistant icon wins because it is applied last.
        role->gameObject().SetActive(false);
        if (playerInfo.IsTeamCaptain) {
            role->sprite = engine::MakeSprite("images/CaptainIcon");
            role->gameObject().SetActive(true);
        }
        if (playerInfo.IsTeamAssistant) {
            role->sprite = engine::MakeSprite("images/AssistantIcon");
            role->gameObject().SetActive(true);
        }
    }
    team_ui::SetSprite(AvatarImage.Get(), team_ui::Avatar(playerInfo.Avatar));
    // The same label and icon serve two lists: the competition shows the quest contribution with
    // the row's own sprite, the other lists show trophies.
    if (teamComp) {
        if (engine::Label* text = TeamContributionText.Get())
            text->SetText(std::to_string(playerInfo.TeamQuestContribution));
        team_ui::SetSprite(ContributionIcon.Get(), ContributionSprite);
    } else {
        if (engine::Label* text = TeamContributionText.Get()) text->SetText(std::to_string(playerInfo.Trophies));
        team_ui::SetSprite(ContributionIcon.Get(), Assets() ? Assets()->TrophyIcon : nullptr);
    }
}

void TeamMemberRow::ShowMemberManagement() {
    MemberManagement* menu = MemberManagementScript.Get();
    if (!menu) return;
    // The member must be set before the menu opens, because ShowMemberManagementMenu works out the
    // permitted buttons from thisPlayerInfo.
    menu->thisPlayerInfo = PlayerInfo;
    menu->PositionTo(gameObject());
    menu->ShowMemberManagementMenu();
}

void TeamMemberRow::ShowMemberContribution() {
    UIWindow* window = TeamContributionWindow.Get();
    if (!window) return;
    if (engine::Label* text = TeamContributionText.Get())
        text->SetText(std::to_string(PlayerInfo.TeamQuestContribution));
    window->Show();
}

void TeamMemberRow::AcceptRequest() {
    // The row sends no request itself; it hands the member's ID to the request screen and does
    // nothing when that screen does not exist.
    if (TeamRequestScreen* screen = TeamRequestScreen::instance()) screen->AcceptRequest(PlayerInfo.ID);
}

void TeamMemberRow::RejectRequest() {
    if (TeamRequestScreen* screen = TeamRequestScreen::instance()) screen->RejectRequest(PlayerInfo.ID);
}

void TeamMemberRow::OpenProfile() {
    if (TeamsManager* hub = TeamsManager::instance(); hub && hub->ProfileGO) hub->ProfileGO->SetActive(true);
    if (PlayerManager* player = Player()) player->GetUserProfile(PlayerInfo.ID);
}

// --- MemberManagement --------------------------------------------------------------------------

void MemberManagement::Awake() {
    if (PromoteToCaptainButton) PromoteToCaptainButton->onClick.AddListener(this, [this] { PromoteToCaptain(); });
    if (PromoteToAssistantButton) PromoteToAssistantButton->onClick.AddListener(this, [this] { PromoteToAssistant(); });
    if (PromoteToMemberButton) PromoteToMemberButton->onClick.AddListener(this, [this] { PromoteToMember(); });
    if (KickButton) KickButton->onClick.AddListener(this, [this] { KickMember(); });
}

void MemberManagement::Hide() {
    if (UIWindow* window = Window.Get()) window->Hide(false);
}

void MemberManagement::ShowMemberManagementMenu() {
    // Hidden before the checks, so tapping a member who gets no menu closes the one open for
    // another member instead of leaving its buttons up.
    Hide();
    PlayerManager* player = Player();
    if (!player) return;
    const team_rules::MemberMenu menu = team_rules::MemberMenuFor(player->myTeamInfo, player->userID, thisPlayerInfo);
    if (!menu.shown) return;
    // Each button follows its own permission and is set before the window appears; demote controls
    // the button that makes someone a plain member again.
    SetActive(PromoteToCaptainButton, menu.promoteToCaptain);
    SetActive(PromoteToAssistantButton, menu.promoteToAssistant);
    SetActive(PromoteToMemberButton, menu.demote);
    SetActive(KickButton, menu.kick);
    if (UIWindow* window = Window.Get()) {
        window->gameObject().SetActive(true);
        window->Show();
    }
}

void MemberManagement::PositionTo(const engine::GameObject& newPosition) {
    engine::Transform& own = gameObject().transform();
    const engine::Vector3 target = newPosition.transform().position();
    // Only the height follows the row. A menu at (2, 5, 0) moved to a row at (9, -3, 1) ends at
    // (2, -3, 0).
    own.SetPosition({own.position().x, target.y, own.position().z});
}

void MemberManagement::PromoteToCaptain() {
    // The three promote methods differ just in the flag they raise; PromoteIE turns the flag into
    // a form field, so it must be set before the routine starts.
    Promote2Captain = true;
    engine::StartCoroutine(*this, PromoteIE());
}

void MemberManagement::PromoteToAssistant() {
    Promote2Assistant = true;
    engine::StartCoroutine(*this, PromoteIE());
}

void MemberManagement::PromoteToMember() {
    Promote2Member = true;
    engine::StartCoroutine(*this, PromoteIE());
}

void MemberManagement::KickMember() { engine::StartCoroutine(*this, KickIE()); }

engine::Routine MemberManagement::PromoteIE() {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    // This is the member being promoted, not the player who is signed in; the team comes from the
    // player's own profile.
    form.AddField("userID", thisPlayerInfo.ID);
    form.AddField("teamID", player->myTeamInfo.ID);
    engine::WebForm flags;
    if (Promote2Captain) flags.AddField("promoteToCaptain", 1);
    if (Promote2Assistant) flags.AddField("promoteToAssistant", 1);
    if (Promote2Member) flags.AddField("promoteToMember", 1);
    const TeamPostReply reply = co_await TeamFormPost("promoteMember.php", std::move(form), std::move(flags));
    // Reset whatever the reply says, or the next promotion would send the previous role along with
    // the new one.
    Promote2Captain = Promote2Assistant = Promote2Member = false;
    if (reply.text == "success") {
        AfterSuccess();
    } else {
        engine::Log::Info("promoteMember.php: " + PlayerManager::RedactForLog(reply.text));
    }
}

engine::Routine MemberManagement::KickIE() {
    engine::WebForm form;
    form.AddField("userID", thisPlayerInfo.ID);
    // A kick uses the same endpoint as joining, with the member's ID and team 0, which stands for
    // no team.
    form.AddField("teamID", 0);
    const TeamPostReply reply = co_await TeamFormPost("joinTeam.php", std::move(form));
    if (reply.text == "success") {
        AfterSuccess();
    } else {
        engine::Log::Info("joinTeam.php: " + PlayerManager::RedactForLog(reply.text));
    }
}

void MemberManagement::AfterSuccess() {
    PlayerManager* player = Player();
    if (!player) return;
    // Raised before the profile is requested, so it is already set when the profile arrives.
    player->askForTeamRefresh = true;
    player->getProfile();
    // Draws the profile as it stands at this moment; one that arrives later redraws the page
    // through OnProfileLoad.
    if (TeamDetailScript* detail = TeamDetailScript::instance()) detail->ShowTeamInfo(player->myTeamInfo);
    Hide();
}

// --- TeamDetailScript --------------------------------------------------------------------------

void TeamDetailScript::Awake() {
    // A duplicate leaves before it registers the page link or subscribes to profile loads, so
    // those belong to the instance that stays.
    if (instance_ && instance_.Get() != this) {
        engine::Log::Warning("More than one instance of TeamDetailScript found");
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    TeamPageLink::Register(*this, *this);
    // The own team's page follows every profile that arrives while it is in sight: after a
    // creation or a join the team is an id alone until the profile brings its members, and
    // the page may have been opened in between.
    profileLoads_.Add(MyUIEvents::OnProfileLoad, this, [this] {
        // Only a flag is raised here and Update does the drawing, so several profiles arriving
        // between two frames cost one redraw.
        if (ShowsOwnTeam()) Refresh = true;
    });
    if (EditTeamButton)
        EditTeamButton->onClick.AddListener(this, [] {
            if (TeamsManager* hub = TeamsManager::instance()) hub->EditTeam();
        });
}

void TeamDetailScript::OnDestroy() {
    // The link is removed only by the instance that registered it; a duplicate going away must not
    // unhook the live page.
    if (instance_.Get() == this) {
        instance_.Reset();
        TeamPageLink::Unregister(*this);
    }
}

bool TeamDetailScript::ShowsOwnTeam() const {
    const PlayerManager* player = Player();
    const UIWindow* window = TeamDetailWindow.Get();
    // The test for an ID above 0 matters for a player without a team: two IDs of 0 would otherwise
    // count as a match.
    return player && window && window->isShown && TeamInfo.ID > 0 && TeamInfo.ID == player->myTeamInfo.ID;
}

void TeamDetailScript::Update() {
    if (!Refresh) return;
    // Cleared before the window is checked, so a request made for a hidden page is dropped rather
    // than kept until the page opens.
    Refresh = false;
    // A page out of sight is filled when it is next opened; filling it now would bring it up
    // over the screen in front.
    const UIWindow* window = TeamDetailWindow.Get();
    if (!window || !window->isShown) return;
    PlayerManager* player = Player();
    // The own team is shown as the new profile left it; another team as it was found.
    if (player && TeamInfo.ID == player->myTeamInfo.ID) {
        ShowTeamInfo(player->myTeamInfo);
    } else {
        // ShowTeamInfo assigns its argument to the member TeamInfo, so a temporary copy is passed
        // to keep the two apart.
        ShowTeamInfo(::TeamInfo(TeamInfo));
    }
}

void TeamDetailScript::ShowTeamInfo(const ::TeamInfo& teamInfo) {
    PlayerManager* player = Player();
    if (!player) return;
    // The page keeps its own copy, which the join, leave and redraw paths use later; the player's
    // own team is still read from the profile through mine.
    TeamInfo = teamInfo;
    const ::TeamInfo& mine = player->myTeamInfo;
    const bool own = TeamInfo.ID == mine.ID;
    // On the own team's page the back button is disabled. Editing and the request list are for its
    // leader, so both depend on own as well as on the role.
    if (engine::Button* back = BackButton.Get()) back->interactable = !own;
    const bool leader = own && team_rules::IsLeader(mine, player->userID);
    if (engine::Button* edit = EditTeamButton.Get()) edit->interactable = leader;
    if (engine::Button* requests = RequestsButton.Get()) requests->gameObject().SetActive(leader);

    team_ui::SetSprite(teamLogoImage.Get(), team_ui::Logo(TeamInfo.Logo));
    if (engine::Button* action = JoinTeamButton.Get()) action->interactable = true;
    if (engine::Label* text = CombinedTrophiesText.Get()) text->SetText(std::to_string(TeamInfo.CombinedTrophies));
    team_ui::SetPlayerText(TeamNameText.Get(), TeamInfo.Name);
    if (engine::Label* text = MemberCountText.Get()) text->SetText(team_rules::MemberCountText(TeamInfo.MemberCount));
    if (engine::Label* text = MemberCountText2.Get())
        text->SetText("- " + team_rules::MemberCountText(TeamInfo.MemberCount));
    // Marks whether there is room for one more: a team exactly at the limit gets the warning sign.
    team_ui::SetSprite(Checkmark3.Get(), CheckSprite(TeamInfo.MemberCount < ::TeamInfo::MemberLimit));

    team_ui::SetPlayerText(TeamDescriptionText.Get(), TeamInfo.Description);
    // EntryReq counts from 0 while stages are shown from 1: a value of 4 reads as stage 5, and the
    // check below passes from player stage 5 on.
    team_ui::SetTemplate(EntryRequirementText.Get(), EntryRequirementLoc.Get(), "entry_requirement",
                         "Stage <x> required", std::to_string(TeamInfo.EntryReq + 1));
    team_ui::SetSprite(Checkmark1.Get(), CheckSprite(player->stage >= TeamInfo.EntryReq + 1));
    static const char* const kTypeNames[] = {"Open", "Closed", "Request"};
    // Guards the index into the three names. A type outside 0 to 2 shows an empty text instead of
    // reading past the array.
    const bool knownType = TeamInfo.TeamType >= 0 && TeamInfo.TeamType <= 2;
    if (engine::Label* type = TeamTypeText.Get()) {
        type->SetText(knownType ? kTypeNames[TeamInfo.TeamType] : "");
        // The text keys count from 1, the types from 0: Closed is type 1 and uses team_type_2.
        if (LocalizedText* loc = type->gameObject().GetComponent<LocalizedText>())
            loc->UpdateTextKey("team_type_" + std::to_string(TeamInfo.TeamType + 1));
    }
    // Type 1 is Closed, the one type that gets the warning sign here.
    team_ui::SetSprite(Checkmark2.Get(), CheckSprite(TeamInfo.TeamType != 1));

    // One rule decides label, action and usability together from the shown team, the own team, the
    // player's stage and the pending request.
    const team_rules::ActionButton rule =
        team_rules::ActionButtonFor(TeamInfo, mine, player->userID, player->stage, player->teamRequest);
    if (engine::Button* action = JoinTeamButton.Get()) {
        if (!rule.key.empty()) team_ui::SetLocalized(JoinTeamLabel.Get(), JoinTeamLoc.Get(), rule.key, rule.label);
        if (rule.replaceActions) {
            // The old listener goes first, so one tap cannot both leave a team and join another.
            // When the rule does not replace actions, the listener of an earlier fill stays; with
            // None the button ends up without one.
            action->onClick.RemoveAllListeners();
            switch (rule.action) {
            case team_rules::TeamAction::Leave: action->onClick.AddListener(this, [this] { AskToLeave(); }); break;
            case team_rules::TeamAction::Join: action->onClick.AddListener(this, [this] { JoinTeam(); }); break;
            case team_rules::TeamAction::Request:
                action->onClick.AddListener(this, [this] { SendTeamRequest(); });
                break;
            case team_rules::TeamAction::CancelRequest:
                action->onClick.AddListener(this, [this] { CancelTeamRequest(); });
                break;
            case team_rules::TeamAction::None: break;
            }
        }
        action->interactable = rule.usable;
    }

    // Every fill also brings the window up, which is why Update checks that the page is in sight
    // before it calls this method.
    if (UIWindow* window = TeamDetailWindow.Get()) {
        window->gameObject().SetActive(true);
        window->Show();
    }
    // Rows can be filled again as the list scrolls, after this method has returned. The callback
    // shares ownership of its own member list, so a later change to TeamInfo cannot invalidate the
    // indexes it uses.
    const auto members = std::make_shared<const std::vector<TeamPlayerInfo>>(TeamInfo.Members);
    team_ui::ShowRows(MembersParent.Get(), static_cast<int>(members->size()), MemberRow,
                      [members, menu = PromotionOptionScript](engine::GameObject& rowObject, int index) {
                          if (TeamMemberRow* row = rowObject.GetComponent<TeamMemberRow>()) {
                              row->MemberManagementScript = menu;
                              row->ShowMemberInfo((*members)[static_cast<size_t>(index)], false);
                          }
                      });
}

void TeamDetailScript::AskToLeave() {
    // The pop-up object is activated first and the dialog looked up afterwards.
    if (TeamsManager* hub = TeamsManager::instance(); hub && hub->ConfirmPopUpGO) hub->ConfirmPopUpGO->SetActive(true);
    if (ConfirmationDialog* dialog = ConfirmationDialog::instance.Get()) {
        // The answer may come after the page has been destroyed, so the callback holds a handle
        // and checks it instead of capturing this.
        dialog->ShowTextDialog(kLeaveQuestion, "Leave team ?", "YES", [h = engine::Handle<TeamDetailScript>(this)] {
            if (TeamDetailScript* page = h.Get()) page->LeaveTeam();
        });
    }
}

// The ID is passed by value, so the request and the later profile change stay on this team even if
// the page shows another one by the time the reply comes.
void TeamDetailScript::JoinTeam() { engine::StartCoroutine(*this, JoinTeamIE(TeamInfo.ID)); }
void TeamDetailScript::SendTeamRequest() { engine::StartCoroutine(*this, TeamRequestIE(TeamInfo.ID)); }
// Cancelling is a request for team 0, which also becomes the stored teamRequest on success.
void TeamDetailScript::CancelTeamRequest() { engine::StartCoroutine(*this, TeamRequestIE(0)); }
void TeamDetailScript::LeaveTeam() { engine::StartCoroutine(*this, LeaveTeamIE()); }

engine::Routine TeamDetailScript::JoinTeamIE(int teamID) {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("teamID", teamID);
    const TeamPostReply reply = co_await TeamFormPost("joinTeam.php", std::move(form));
    // The player is looked up again after the wait, because the pointer from before it may no
    // longer be valid.
    player = Player();
    if (!player) co_return;
    if (reply.text != "OK") {
        engine::Log::Info("joinTeam.php: " + PlayerManager::RedactForLog(reply.text));
        co_return;
    }
    player->getProfile();
    if (UIWindow* window = TeamDetailWindow.Get()) window->Hide(false);
    // Just the ID is known now; the members come with the profile. It is set before the hub
    // chooses the first screen.
    player->myTeamInfo.ID = teamID;
    if (TeamsManager* hub = TeamsManager::instance()) hub->ShowInitialScreen();
}

engine::Routine TeamDetailScript::TeamRequestIE(int teamID) {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("teamID", teamID);
    const TeamPostReply reply = co_await TeamFormPost("sendTeamRequest.php", std::move(form));
    player = Player();
    if (!player || reply.text != "success") co_return;
    // Stored before the redraw, so ActionButtonFor already sees the new or cancelled request when
    // it picks the button.
    player->teamRequest = teamID;
    ShowTeamInfo(::TeamInfo(TeamInfo));
}

engine::Routine TeamDetailScript::LeaveTeamIE() {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("teamID", 0);
    const TeamPostReply reply = co_await TeamFormPost("joinTeam.php", std::move(form));
    player = Player();
    if (!player) co_return;
    if (reply.text != "OK") {
        engine::Log::Info("joinTeam.php: " + PlayerManager::RedactForLog(reply.text));
        co_return;
    }
    // The local team is emptied before the hub shows its first screen. A refused request has
    // returned above and leaves the team as it was.
    player->myTeamInfo = ::TeamInfo{};
    player->getProfile();
    if (TeamsManager* hub = TeamsManager::instance()) hub->ShowInitialScreen();
}

// --- TeamRequestScreen -------------------------------------------------------------------------

void TeamRequestScreen::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::Log::Warning("More than one instance of TeamRequestScreen found");
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
}

void TeamRequestScreen::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void TeamRequestScreen::Update() {
    // Answers to requests raise this flag, so two replies that arrive before the next frame lead
    // to one fetch.
    if (!reload) return;
    reload = false;
    engine::StartCoroutine(*this, GetRequestsIE());
}

void TeamRequestScreen::ShowTeamRequestsScreen() {
    if (UIWindow* window = Window.Get()) {
        window->gameObject().SetActive(true);
        window->Show();
    }
    // The fetch starts right here, so a pending flag is dropped; otherwise Update would fetch the
    // same list a second time.
    reload = false;
    engine::StartCoroutine(*this, GetRequestsIE());
}

void TeamRequestScreen::GoBack() {
    // Accepted members change the local count at once; the full profile is requested on leaving
    // the screen rather than after each accept.
    if (profileReload) {
        if (PlayerManager* player = Player()) player->getProfile();
    }
    if (UIWindow* window = Window.Get()) window->Hide(false);
}

void TeamRequestScreen::AcceptRequest(int userID) {
    PlayerManager* player = Player();
    // The member limit: a full team takes nobody more.
    if (!player || player->myTeamInfo.MemberCount >= ::TeamInfo::MemberLimit) return;
    engine::StartCoroutine(*this, ManageRequestIE(userID, true));
}

void TeamRequestScreen::RejectRequest(int userID) { engine::StartCoroutine(*this, ManageRequestIE(userID, false)); }

engine::Routine TeamRequestScreen::GetRequestsIE() {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("teamID", player->myTeamInfo.ID);
    const TeamPostReply reply = co_await TeamFormPost("getTeamRequests.php", std::move(form));
    auto read = engine::JsonFields::Read<TeamRequests>(reply.text);
    // An unreadable reply keeps the list already on show. A failed request adds no error here.
    if (read.Failed() || !read.value) {
        if (!reply.failed) engine::Log::Error("getTeamRequests.php: the reply could not be read");
        co_return;
    }
    TeamRequests::instance = std::make_shared<TeamRequests>(std::move(*read.value));
    ShowRequests();
}

void TeamRequestScreen::ShowRequests() {
    // The callback keeps its own reference to this list, so rows filled while scrolling stay valid
    // when a later fetch replaces the instance. With no list the row count is 0.
    const std::shared_ptr<TeamRequests> requests = TeamRequests::instance;
    const int count = requests ? static_cast<int>(requests->playerRequests.size()) : 0;
    team_ui::ShowRows(ContentTransform.Get(), count, RequestRow, [requests](engine::GameObject& rowObject, int index) {
        if (TeamMemberRow* row = rowObject.GetComponent<TeamMemberRow>())
            row->ShowMemberInfo(requests->playerRequests[static_cast<size_t>(index)], false);
    });
}

engine::Routine TeamRequestScreen::ManageRequestIE(int userID, bool accept) {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", userID);
    // One endpoint serves both answers: the own team's ID accepts the player, 0 rejects the
    // request.
    form.AddField("teamID", accept ? player->myTeamInfo.ID : 0);
    const TeamPostReply reply = co_await TeamFormPost("manageTeamRequest.php", std::move(form));
    // Without an answer from the server the list on screen is kept and no new fetch is marked.
    if (reply.failed) co_return;
    // The list is fetched again either way: it shows what the server made of the request.
    reload = true;
    // Checked after the reload mark, so a refusal still refreshes the list but does not touch the
    // member count.
    if (team_rules::IsRefusal(reply.text)) {
        engine::Log::Warning("manageTeamRequest.php refused: " + reply.text);
        co_return;
    }
    if (accept) {
        // Marks the profile for GoBack and counts the new member locally until it arrives; the
        // player is looked up afresh because of the wait.
        profileReload = true;
        if (PlayerManager* live = Player()) ++live->myTeamInfo.MemberCount;
    }
}
