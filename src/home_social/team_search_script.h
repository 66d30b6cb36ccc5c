#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/web_form.h"
#include "home_social/team_info.h"
#include "home_social/team_logo_form_hooks.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class Image;
class InputField;
class Label;
class Toggle;
}  // namespace engine

class LocalizedText;

// One row of the search results.
class TeamSearchResult : public engine::Component {
public:
    engine::Handle<engine::Image> BackgroundImage, TeamLogo, TeamFlag, Avatar;
    engine::Handle<engine::Label> TeamNameText, MemberCountText, TrophiesText;
    engine::Handle<engine::Button> TeamDetailButton;

    void ShowTeamInfo(const TeamInfo& searchResultTeam, int index);

private:
    TeamInfo team_;
};

// The search screen: finds teams by a text and two filters and opens a found team's page;
// for a player without a team also the way home and the door to the create form.
class TeamSearchScript : public engine::Component {
public:
    static constexpr const char* kEmptyReply = R"({"TeamsInfo":[]})";
    static TeamSearchScript* instance() { return instance_.Get(); }

    engine::Handle<engine::InputField> searchInput;
    engine::Handle<engine::Label> ShowingText;
    engine::Handle<LocalizedText> ShowingLocText;
    engine::Handle<engine::Button> SearchButton, CreateATeamButton, BackButton;
    engine::Handle<engine::Toggle> CanJoinToggle, MyCountryToggle;
    engine::Handle<engine::GameObject> TeamCreateWindow, SearchResultsParent, SearchresultBlock;
    engine::Handle<class UIWindow> Window;
    std::function<engine::GameObject&(engine::GameObject* parent)> SearchResult;
    engine::WebForm searchForm;

    void Awake() override;
    void OnDestroy() override;

    void ShowSearchScreen();
    void beginSearch();
    void DisplaySearchResults();
    // A row more at the end of the list, for `teamInfo`.
    void SpawnResult(const TeamInfo& teamInfo, int index);
    // Fills a result row for the team at `index` of the reply.
    void ShowResult(engine::GameObject& row, const TeamInfo& teamInfo, int index);
    // The text sent as `searchString`: what the search input's display holds.
    std::string searchText() const;

private:
    engine::Routine SearchIE();

    static inline engine::Handle<TeamSearchScript> instance_;
};

// The create form: registers a new team of the creator's nation.
class CreateTeamScript : public engine::Component, public CreateTeamLogoHooks {
public:
    static constexpr const char* kNameTakenReply = "Team with that name already exists.Please choose other name.";
    static constexpr const char* kNameTakenWarning = "Team with that name already exists. Please choose other name.";
    static CreateTeamScript* instance() { return instance_.Get(); }

    engine::Handle<engine::InputField> TeamNameInput, TeamDescriptionInput;
    engine::Handle<engine::Label> CountryText, WarningText;
    engine::Handle<engine::Dropdown> TeamType, EntryRequirement;
    engine::Handle<engine::Button> CreateTeamButton;
    std::vector<engine::Handle<engine::Toggle>> teamLogos;
    int TeamLogoSelected = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void CreateTeam();
    void SelectTeamLogo(int SelectedLogo) override;

private:
    engine::Routine CreateTeamIE();
    void ShowWarning();

    static inline engine::Handle<CreateTeamScript> instance_;
};
