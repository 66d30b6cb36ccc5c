/*
 * Runs the team edit form, from filling its inputs to posting them to EditTeamInfo.php. Awake
 * claims the single instance and registers the form with TeamEditLogoLink, through which a logo
 * tile's click reaches SelectTeamLogo. ShowTeamEdit copies the player's myTeamInfo into the
 * inputs, while the logo choice waits in TeamLogoSelected until SaveChanges starts the coroutine.
 * On an "OK" reply the coroutine writes the posted values back into myTeamInfo and refreshes the
 * team screens that exist.
 */
#include "home_social/team_edit_script.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "home_social/team_detail_script.h"
#include "home_social/team_post.h"
#include "home_social/team_rules.h"
#include "home_social/team_screen_script.h"
#include "home_social/team_ui.h"
#include "presentation/preloaded_assets.h"
#include "profile/player_manager.h"

namespace {
PlayerManager* Player() { return PlayerManager::Instance(); }
}  // namespace

void TeamEditScript::Awake() {
    // A second copy destroys its own object and returns before registering, so the first one keeps
    // both instance_ and the logo link.
    if (instance_ && instance_.Get() != this) {
        engine::Log::Warning("More than one instance of TeamEditScript found");
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    TeamEditLogoLink::Register(*this, *this);
    const int logo = Player() ? Player()->myTeamInfo.Logo : 1;
    TeamLogoSelected = logo;
    // Logo numbers start at 1 and toggles at 0, so logo 5 lights teamLogos[4]; logos 0 and 1 both
    // light the first.
    const size_t index = logo < 2 ? 0 : static_cast<size_t>(logo - 1);
    if (index < teamLogos.size())
        if (engine::Toggle* toggle = teamLogos[index].Get()) toggle->SetIsOn(true);
    if (SaveChangesButton) SaveChangesButton->onClick.AddListener(this, [this] { SaveChanges(); });
}

void TeamEditScript::OnEnable() {
    if (PlayerManager* player = Player(); player && CountryText)
        CountryText->SetText(PreloadedAssets::CountriesFull.At(player->myTeamInfo.Country));
}

void TeamEditScript::OnDestroy() {
    // A duplicate destroyed by Awake also ends here; this test keeps it from clearing the live
    // instance and its link.
    if (instance_.Get() == this) {
        instance_.Reset();
        TeamEditLogoLink::Unregister(*this);
    }
}

void TeamEditScript::ShowTeamEdit() {
    PlayerManager* player = Player();
    if (!player) return;
    const TeamInfo& team = player->myTeamInfo;
    team_ui::SetPlayerText(TeamNameText.Get(), team.Name);
    team_ui::SetPlayerText(TeamNameText2.Get(), team.Name);
    if (engine::InputField* description = TeamDescriptionInput.Get()) description->SetText(team.Description);
    if (engine::Dropdown* entry = EntryRequirement.Get()) entry->SetValue(team.EntryReq);
    if (engine::Dropdown* type = TeamType.Get()) type->SetValue(team.TeamType);
}

void TeamEditScript::SelectTeamLogo(int SelectedLogo) {
    const int index = SelectedLogo - 1;
    if (index < 0 || static_cast<size_t>(index) >= teamLogos.size()) return;
    // A number whose toggle is off is ignored, so only a tile that is on can become the choice.
    if (engine::Toggle* toggle = teamLogos[static_cast<size_t>(index)].Get(); toggle && toggle->isOn())
        TeamLogoSelected = SelectedLogo;
}

void TeamEditScript::SaveChanges() { engine::StartCoroutine(*this, SaveChangesIE()); }

engine::Routine TeamEditScript::SaveChangesIE() {
    PlayerManager* player = Player();
    if (!player) co_return;
    // The values are read before the wait, so those stored afterwards are exactly those posted,
    // even if the inputs change meanwhile. A missing dropdown keeps the team's current value.
    const int type = TeamType ? TeamType->value() : player->myTeamInfo.TeamType;
    const int entry = EntryRequirement ? EntryRequirement->value() : player->myTeamInfo.EntryReq;
    const int logo = TeamLogoSelected;
    const std::string description =
        team_rules::DisplayText(TeamDescriptionInput ? TeamDescriptionInput->text() : std::string());
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("teamID", player->myTeamInfo.ID);
    form.AddField("teamType", type);
    form.AddField("entryReq", entry);
    form.AddField("logo", logo);
    form.AddField("description", description);
    const TeamPostReply reply = co_await TeamFormPost("EditTeamInfo.php", std::move(form));
    // Looked up again because the player object may be gone after the wait. Any reply other than
    // exactly "OK" leaves myTeamInfo untouched.
    player = Player();
    if (player && reply.text == "OK") {
        TeamInfo& team = player->myTeamInfo;
        team.TeamType = type;
        team.EntryReq = entry;
        team.Logo = logo;
        team.Description = description;
        if (TeamScreenScript* screen = TeamScreenScript::instance())
            team_ui::SetSprite(screen->TeamLogo.Get(), team_ui::Logo(logo));
        if (TeamDetailScript* detail = TeamDetailScript::instance()) detail->ShowTeamInfo(team);
    }
    // The form closes whether or not the save was accepted.
    gameObject().SetActive(false);
}
