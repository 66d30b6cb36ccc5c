/*
 * Lets the player search for a team or create one. A search turns the input and toggles into a
 * form, stores the reply in the shared TeamInfoRoot::instance, filters it again on the client and
 * binds the remaining teams to rows, where a tap opens the detail page. Creation posts its own
 * form and, on success, writes the new id into the player's myTeamInfo, the record by which
 * ShowSearchScreen tells a member from a player without a team. Failed requests leave the last
 * results or the form in place.
 */
#include "home_social/team_search_script.h"

#include <charconv>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "home_social/team_detail_script.h"
#include "home_social/team_post.h"
#include "home_social/team_records.h"
#include "home_social/team_rules.h"
#include "home_social/team_ui.h"
#include "home_social/teams_manager.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/player_manager.h"

namespace {

PlayerManager* Player() { return PlayerManager::Instance(); }

std::string Flag(bool on) { return on ? "True" : "False"; }

std::string Typed(const engine::Handle<engine::InputField>& input) {
    return team_rules::DisplayText(input ? input->text() : std::string());
}

// The reply of a creation is the new team's id when it reads whole as a number.
std::optional<int> WholeNumber(const std::string& text) {
    // from_chars skips no blanks and stops at the first character that does not fit, hence the
    // test for the end: "57" gives 57, "57 " and "57abc" give nothing. Overflow is reported as an
    // error. A minus sign is accepted, so the caller checks the range.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

void SelectLogoToggle(const std::vector<engine::Handle<engine::Toggle>>& toggles, int logo) {
    // Logos count from 1, toggles from 0: logo 3 is toggle 2, and 0 or less falls back to the
    // first. A logo past the end selects nothing.
    const size_t index = logo < 2 ? 0 : static_cast<size_t>(logo - 1);
    if (index < toggles.size())
        if (engine::Toggle* toggle = toggles[index].Get()) toggle->SetIsOn(true);
}

}  // namespace

// --- TeamSearchResult -----------------------------------------------------------------------

void TeamSearchResult::ShowTeamInfo(const TeamInfo& searchResultTeam, int index) {
    // The row keeps its own copy, and the click action reads it at the tap, not when the listener
    // is added.
    team_ = searchResultTeam;
    if (engine::Image* background = BackgroundImage.Get())
        background->color = engine::Color(1.0f, 1.0f, 1.0f, index % 2 == 0 ? 1.0f : 0.0f);
    if (engine::Button* button = TeamDetailButton.Get()) {
        // A row shows one team after another as the list scrolls: one click action, for the team shown.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(this, [this] {
            if (TeamDetailScript* detail = TeamDetailScript::instance()) detail->ShowTeamInfo(team_);
        });
    }
    team_ui::SetSprite(TeamLogo.Get(), team_ui::Logo(team_.Logo));
    team_ui::SetPlayerText(TeamNameText.Get(), team_.Name);
    if (engine::Label* text = MemberCountText.Get()) text->SetText(team_rules::MemberCountText(team_.MemberCount));
    if (engine::Label* text = TrophiesText.Get()) text->SetText(std::to_string(team_.CombinedTrophies));
    team_ui::SetSprite(TeamFlag.Get(), team_ui::Flag(team_.Country));
    team_ui::SetSprite(Avatar.Get(), team_ui::Avatar(team_.GetTeamCaptain().Avatar));
}

// --- TeamSearchScript -----------------------------------------------------------------------

void TeamSearchScript::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    if (SearchButton) SearchButton->onClick.AddListener(this, [this] { beginSearch(); });
    if (CreateATeamButton) {
        CreateATeamButton->onClick.AddListener(this, [this] {
            if (TeamCreateWindow) TeamCreateWindow->SetActive(true);
        });
    }
}

void TeamSearchScript::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

std::string TeamSearchScript::searchText() const { return Typed(searchInput); }

void TeamSearchScript::ShowSearchScreen() {
    PlayerManager* player = Player();
    if (!player) return;
    // The page can be opened again after the player's team has changed, so the button and the back
    // action are reset first; otherwise back actions from earlier openings would pile up and run
    // together.
    if (engine::Button* create = CreateATeamButton.Get()) create->interactable = true;
    if (engine::Button* back = BackButton.Get()) back->onClick.RemoveAllListeners();
    // Without a team, back leaves for the home scene and a search runs at once. With one, creating
    // is off, back only hides this page, and no search starts until the player asks for it.
    if (player->myTeamInfo.ID <= 0) {
        if (engine::Button* back = BackButton.Get()) {
            back->onClick.AddListener(this, [] {
                if (PlayerManager* p = Player()) p->MyLoadScene("Homescreen", true);
            });
        }
        beginSearch();
    } else {
        if (engine::Button* create = CreateATeamButton.Get()) create->interactable = false;
        if (engine::Button* back = BackButton.Get()) {
            back->onClick.AddListener(this, [] {
                if (TeamsManager* hub = TeamsManager::instance()) hub->HideScreen(TeamsManager::kSearch);
            });
        }
    }
    if (UIWindow* window = Window.Get()) {
        window->gameObject().SetActive(true);
        window->Show();
    }
}

void TeamSearchScript::beginSearch() {
    PlayerManager* player = Player();
    if (!player) return;
    // The form is a member, so it starts anew to hold nothing from an earlier search.
    searchForm = engine::WebForm();
    searchForm.AddField("searchString", searchText());
    searchForm.AddField("canJoin", Flag(CanJoinToggle && CanJoinToggle->isOn()));
    searchForm.AddField("myCountry", Flag(MyCountryToggle && MyCountryToggle->isOn()));
    searchForm.AddField("nationality", player->nationality);
    searchForm.AddField("stage", player->stage);
    searchForm.AddField("myTeamID", player->myTeamInfo.ID);
    searchForm.AddField("limit", 10);
    engine::StartCoroutine(*this, SearchIE());
}

engine::Routine TeamSearchScript::SearchIE() {
    // Not a list of teams (a failure, an error page, a refusal): the panel shows and the last
    // results stay.
    auto pending = TeamFormRead<std::pair<TeamInfoRoot, bool>>(
        "findTeams.php", searchForm,
        [](const std::string& text, std::string& error) -> std::optional<std::pair<TeamInfoRoot, bool>> {
            engine::Log::Info("findTeams.php: " + PlayerManager::RedactForLog(text));
            auto teams = engine::JsonFields::Read<TeamInfoRoot>(text);
            // A reader error passes its own text on; a clean read without a value is reported as
            // "empty". Both fail the request.
            if (teams.Failed() || !teams.value) {
                error = teams.Failed() ? teams.error : std::string("empty");
                return std::nullopt;
            }
            // The raw text is at hand only here, so the comparison with the empty reply is made
            // now and travels with the teams to choose the caption.
            return std::make_pair(std::move(*teams.value), text == kEmptyReply);
        });
    std::optional<std::pair<TeamInfoRoot, bool>> read = co_await pending;
    if (!read) co_return;
    // A new object, not a change to the old one: rows of the last results still share that list.
    TeamInfoRoot::instance = std::make_shared<TeamInfoRoot>(std::move(read->first));
    if (read->second) {
        team_ui::SetLocalized(ShowingText.Get(), ShowingLocText.Get(), "no_results", "No results found !");
    } else {
        team_ui::SetLocalized(ShowingText.Get(), ShowingLocText.Get(), "show_result", "Showing search results !");
    }
    DisplaySearchResults();
}

void TeamSearchScript::DisplaySearchResults() {
    engine::GameObject* parent = SearchResultsParent.Get();
    PlayerManager* player = Player();
    const std::shared_ptr<TeamInfoRoot> found = player ? TeamInfoRoot::instance : nullptr;
    // The teams the filters let through, by their place in the reply.
    std::vector<int> shown;
    if (found) {
        // The toggles are read again because they may have changed since the form was filled.
        const bool canJoin = CanJoinToggle && CanJoinToggle->isOn();
        const bool myCountry = MyCountryToggle && MyCountryToggle->isOn();
        const auto& teams = found->TeamsInfo;
        for (size_t i = 0; i < teams.size(); ++i) {
            if (team_rules::ShownBySearch(teams[i], canJoin, myCountry, player->stage, player->nationality))
                shown.push_back(static_cast<int>(i));
        }
    }
    // k counts rows, and shown maps them to places in the reply: if teams 0, 2 and 5 pass, there
    // are 3 rows and row 1 shows TeamsInfo[2]. Rows may be filled later, while scrolling, so the
    // function owns what it reads and tests the page's handle first.
    team_ui::ShowRows(parent, static_cast<int>(shown.size()), SearchResult,
                      [page = engine::Handle<TeamSearchScript>(this), found, shown](engine::GameObject& row, int k) {
                          const int index = shown[static_cast<size_t>(k)];
                          if (TeamSearchScript* search = page.Get())
                              search->ShowResult(row, found->TeamsInfo[static_cast<size_t>(index)], index);
                      });
}

void TeamSearchScript::SpawnResult(const TeamInfo& teamInfo, int index) {
    if (!SearchResult || !SearchResultsParent) return;
    ShowResult(SearchResult(SearchResultsParent.Get()), teamInfo, index);
}

void TeamSearchScript::ShowResult(engine::GameObject& row, const TeamInfo& teamInfo, int index) {
    if (TeamSearchResult* result = row.GetComponent<TeamSearchResult>()) result->ShowTeamInfo(teamInfo, index);
    // Rows take the result block's width, or 1000 without one, at a fixed height of 100.
    const float width = SearchresultBlock ? engine::RectTransform::Of(*SearchresultBlock).size().x : 1000.0f;
    engine::RectTransform::Of(row).SetSize({width, 100.0f});
}

// --- CreateTeamScript -----------------------------------------------------------------------

void CreateTeamScript::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    // Comes after the duplicate check, so only the surviving instance is linked; OnDestroy unlinks
    // under the same condition.
    CreateTeamLogoLink::Register(*this, *this);
    if (CreateTeamButton) CreateTeamButton->onClick.AddListener(this, [this] { CreateTeam(); });
    // Brings the toggles in line with the stored number, which is the one CreateTeamIE sends.
    SelectLogoToggle(teamLogos, TeamLogoSelected);
}

void CreateTeamScript::OnEnable() {
    if (PlayerManager* player = Player(); player && CountryText)
        CountryText->SetText(PreloadedAssets::CountriesFull.At(player->nationality));
}

void CreateTeamScript::OnDestroy() {
    if (instance_.Get() == this) {
        instance_.Reset();
        CreateTeamLogoLink::Unregister(*this);
    }
}

void CreateTeamScript::SelectTeamLogo(int SelectedLogo) {
    // Accepts 1 up to the number of toggles. The number is stored only if its toggle is on: when
    // the choice moves from 2 to 4, a call for 2 finds its toggle off and cannot overwrite the 4.
    const int index = SelectedLogo - 1;
    if (index < 0 || static_cast<size_t>(index) >= teamLogos.size()) return;
    if (engine::Toggle* toggle = teamLogos[static_cast<size_t>(index)].Get(); toggle && toggle->isOn())
        TeamLogoSelected = SelectedLogo;
}

void CreateTeamScript::CreateTeam() {
    if (!team_rules::TeamNameLongEnough(TeamNameInput ? TeamNameInput->text() : std::string())) return;
    // Disabled before the request starts, so a second tap cannot post another team while the first
    // is under way. The failure and name-taken branches of CreateTeamIE enable it again.
    if (engine::Button* button = CreateTeamButton.Get()) button->interactable = false;
    engine::StartCoroutine(*this, CreateTeamIE());
}

engine::Routine CreateTeamScript::CreateTeamIE() {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("teamName", Typed(TeamNameInput));
    form.AddField("teamType", TeamType ? TeamType->value() : 0);
    form.AddField("entryReq", EntryRequirement ? EntryRequirement->value() : 0);
    form.AddField("country", player->nationality);
    form.AddField("logo", TeamLogoSelected);
    form.AddField("description", Typed(TeamDescriptionInput));
    // The new team's id, or the taken-name text; anything else fails as a dropped connection
    // does: the panel, the profile read back (the server may have made the team) and the
    // form usable again.
    auto pending = TeamFormRead<std::optional<int>>(
        "CreateTeam.php", std::move(form),
        [](const std::string& text, std::string& error) -> std::optional<std::optional<int>> {
            engine::Log::Info("CreateTeam.php: " + PlayerManager::RedactForLog(text));
            // A filled outer optional with an empty inner one: the request worked, but the name is
            // taken. Returning std::nullopt would count as a failure.
            if (text == kNameTakenReply) return std::optional<int>();
            const std::optional<int> id = WholeNumber(text);
            // The number must also be positive: "57" passes, while "0" and "-3" fail like text
            // that is no number.
            if (!id || *id <= 0) {
                error = "no team id";
                return std::nullopt;
            }
            return id;
        });
    // Outer empty means that the request failed, inner empty that the name is taken, and both
    // filled that the team exists: the reply "57" arrives as 57.
    const std::optional<std::optional<int>> created = co_await pending;
    player = Player();
    if (!player) co_return;
    if (!created) {
        player->getProfile();
        if (engine::Button* button = CreateTeamButton.Get()) button->interactable = true;
        co_return;
    }
    if (!*created) {
        ShowWarning();
        if (engine::Button* button = CreateTeamButton.Get()) button->interactable = true;
        co_return;
    }
    const std::optional<int> id = *created;
    // The id is set first, so that the local record already counts the player as a team member;
    // getProfile then brings the rest of the team's data.
    player->myTeamInfo.ID = *id;
    player->teamRequest = 0;
    player->getProfile();
    if (TeamsManager* hub = TeamsManager::instance()) hub->ShowInitialScreen();
    // The search page may have enabled this button while there was no team; switching it off
    // matches what ShowSearchScreen does for a member.
    if (TeamSearchScript* search = TeamSearchScript::instance(); search && search->CreateATeamButton)
        search->CreateATeamButton->interactable = false;
    gameObject().SetActive(false);
}

void CreateTeamScript::ShowWarning() {
    // Fades the label to alpha 1 over 0.5 and then to 0 over 3.0, so the warning takes 3.5 in all.
    // The functions hold a handle because the label may be gone before the fades end; they then
    // read 0 and write nothing.
    engine::Label* warning = WarningText.Get();
    if (!warning) return;
    warning->SetText(kNameTakenWarning);
    const engine::Handle<engine::Label> target(warning);
    auto setAlpha = [target](float a) {
        if (engine::Label* label = target.Get()) label->color.a = a;
    };
    engine::Tweens::To([target] { return target ? target->color.a : 0.0f; }, setAlpha, 1.0f, 0.5f)
        .SetTarget(warning)
        .OnComplete([target, setAlpha] {
            if (target) {
                engine::Tweens::To([target] { return target ? target->color.a : 0.0f; }, setAlpha, 0.0f, 3.0f)
                    .SetTarget(target.Get());
            }
        });
}
