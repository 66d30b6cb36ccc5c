#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/equipment_info.h"
#include "competitions/ranking_user_data.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "profile/profile_window_hooks.h"

namespace engine {
class GameObject;
class Image;
class Label;
class Toggle;
}  // namespace engine

class EquipmentSlot;
class UIWindow;

// The order of the profile's cards page: owned cards first, then higher rarity, then
// higher level.
struct PersonComparer {
    bool operator()(const EquipmentInfo& a, const EquipmentInfo& b) const;
};

// One card of the cards page.
struct ProfileCardWidget {
    engine::Handle<EquipmentSlot> card;
    engine::Handle<engine::Label> name, rarity;
    engine::Handle<engine::GameObject> LevelsParent;
    engine::Handle<engine::GameObject> ProgressBar;
};

// The profile window: a player's avatar, flag, name, level, id, trophies, seasons and team;
// for the player's own profile also every card with its level and the personal bests.
class ProfileScript : public engine::Component, public ProfileWindowHooks {
public:
    static ProfileScript* instance() { return instance_.Get(); }

    engine::Handle<engine::GameObject> ProfileGO;
    engine::Handle<UIWindow> Window;
    engine::Handle<engine::Toggle> ProfileTab, CardsTab, PBTab;
    engine::Handle<engine::GameObject> ProfilePage, CardsPage, PBPage, ProfileTabOn, CardsTabOn, PBTabOn;
    engine::Handle<engine::Image> AvatarImage, FlagImage, StageLogo, TeamLogoImage;
    engine::Handle<engine::Label> NameText, LevelText, IdText, TrophiesText, CurrentSeasonText, CurrentSeasonTrophies,
        SeasonEndText, BestSeasonText, BestSeasonTrophies, TeamNameText, TeamTrophiesText, TeamLastBoxText;
    engine::Handle<engine::GameObject> TeamBlock, NoTeamBlock, TeamSearchPart;
    // The cards page: the widgets' parent, the widgets made for the catalogue, the list shown.
    engine::Handle<engine::GameObject> CardsParent;
    std::vector<ProfileCardWidget> Cards;
    std::function<ProfileCardWidget(engine::GameObject* parent, int index)> CardTemplate;
    // One row of a personal-best table: the stage name and the four discipline columns.
    std::function<std::vector<engine::Handle<engine::Label>>(engine::GameObject* parent, int row)> BestsRow;
    std::vector<EquipmentInfo> equipList;
    float LevelWidth = 0.0f;
    // The personal bests: per table (first and second venue) the rows' parent.
    engine::Handle<engine::GameObject> FirstVenueTable, SecondVenueTable;
    RankingUserData shown;

    void Awake() override;
    void OnDestroy() override;

    // Shows the window's object, then fills it.
    void ShowProfile(const RankingUserData& UserInfo) override;
    void ProfileNotDownloaded() override;
    void ProfileTabClick();
    void CardsTabClick();
    void PBTabClick();
    void CloseButton();
    void GoHomeScreen();
    void FindTeams();
    void GoToTeamCompetition();

private:
    void ShowCards();
    void ShowPersonalBests();

    static inline engine::Handle<ProfileScript> instance_;
};
