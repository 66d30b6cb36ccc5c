/*
 * Fills the national ranking screen from the shared RankingData and PlayerManager. Start draws the
 * list and the header once, and the OnRankingsLoad listener repeats both steps, so the screen may
 * open before a ranking exists. The scroll list calls ShowData on a row by index; the row keeps a
 * copy of that player and passes it to the profile window on a click. Rows reach the screen's
 * profile object through its static instance, which Awake sets and OnDestroy clears.
 */
#include "competitions/ranking_screen_script.h"

#include "competitions/ranking_data.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "home_social/team_ui.h"
#include "presentation/digit_pattern.h"
#include "presentation/preloaded_assets.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"
#include "profile/profile_window_hooks.h"

namespace {

PlayerManager* Player() { return PlayerManager::Instance(); }

// Gives the third medal for every place other than 1 and 2, so callers ask only for places 1 to 3.
// The sprite is null while the preloaded assets are absent.
engine::SpriteRef Medal(int place) {
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (!assets) return nullptr;
    return place == 1 ? assets->Rank1 : place == 2 ? assets->Rank2 : assets->Rank3;
}

}  // namespace

// The later tests win: position 2 with 0 trophies first gets an empty text and then ends as "-".
std::string RankingScreenScript::HeaderPositionText(int position, int trophies) {
    std::string text = position >= 1 && position <= 3 ? std::string() : DigitPattern::Format(position, 2) + ".";
    if (trophies == 0) text = "-";
    if (position >= 200) text = "-";
    return text;
}

std::string RankingScreenScript::RowPositionText(int i) {
    return i <= 2 ? std::string() : DigitPattern::Format(i + 1, 2) + ".";
}

// The one listener serves each player the row shows in turn, because OpenProfile reads userInfo at
// the time of the click.
void RankingRowScript::Awake() {
    if (RowButton) RowButton->onClick.AddListener(this, [this] { OpenProfile(); });
}

void RankingRowScript::ShowData(int i) {
    // With no ranking or an index past its end the row returns before any write and keeps what it
    // showed last.
    if (!RankingData::instance || i < 0 || static_cast<size_t>(i) >= RankingData::instance->PlayerInfo.size()) return;
    userInfo = RankingData::instance->PlayerInfo[static_cast<size_t>(i)];
    if (engine::Image* shade = RowImage.Get()) shade->SetEnabled(i % 2 == 0);
    if (engine::Label* text = PositionText.Get()) text->SetText(RankingScreenScript::RowPositionText(i));
    if (engine::GameObject* medal = PositionImageGO.Get()) medal->SetActive(i <= 2);
    if (i <= 2) team_ui::SetSprite(PositionImage.Get(), Medal(i + 1));
    team_ui::SetSprite(Avatar.Get(), team_ui::Avatar(userInfo.Avatar));
    team_ui::SetSprite(Flag.Get(), team_ui::Flag(userInfo.Nationality));
    // A row shows one player after another as the list scrolls: nothing of the one before stays.
    if (engine::Image* logo = TeamLogo.Get()) {
        logo->gameObject().SetActive(userInfo.TeamLogo > 0);
        if (userInfo.TeamLogo > 0) logo->sprite = team_ui::Logo(userInfo.TeamLogo);
    }
    if (engine::Label* level = LevelText.Get()) level->SetPlainText(userInfo.Level);
    engine::Label* name = UserName.Get();
    // Saved once, on the first fill and before SetPlayerName can restyle the label. Saved later, a
    // special look could be taken for the plain one and given to ordinary names.
    if (name && !nameLook_) nameLook_ = NameLook{name->color, name->gradientPreset};
    team_ui::SetPlayerText(name, userInfo.Name);
    if (userInfo.SpecialName > 0) {
        team_ui::SetPlayerName(name, userInfo.Name, userInfo.SpecialName);
    } else if (name && nameLook_) {
        name->color = nameLook_->color;
        name->gradientPreset = nameLook_->gradient;
    }
    team_ui::SetPlayerText(TeamName.Get(), userInfo.TeamName);
    if (engine::Label* trophies = Trophies.Get()) trophies->SetText(DigitPattern::Format(userInfo.Trophies, 2));
}

void RankingRowScript::OpenProfile() {
    RankingScreenScript* screen = RankingScreenScript::instance();
    // ProfileGO is built inactive, so it is switched on before the window is asked to show the
    // copied player.
    if (screen && screen->ProfileGO) screen->ProfileGO->SetActive(true);
    if (ProfileWindowHooks* window = ProfileWindowLink::Get()) window->ShowProfile(userInfo);
}

void RankingScreenScript::Awake() {
    // A second screen destroys its own object and returns before it touches the instance, the
    // reload button or the player's window handles. OnDestroy makes the matching check, so the end
    // of the duplicate does not clear the first screen's registration.
    if (instance_ && instance_.Get() != this) {
        engine::Log::Warning("More than one instance of RankingScreenScript found");
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    if (ReloadButton)
        ReloadButton->onClick.AddListener(this, [] {
            if (PlayerManager* p = Player()) p->RestartApp();
        });
    if (PlayerManager* player = Player()) {
        player->InactivityWindow = InactivityWindow;
        player->InactivityText = InactivityText;
    }
}

void RankingScreenScript::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void RankingScreenScript::Start() {
    FillRows();
    ShowRankings();
    // A ranking that arrives while the screen is open (it is still on its way, or still being
    // read, when the player opens the screen) is shown at once.
    rankingLoads_.Add(MyUIEvents::OnRankingsLoad, this, [this] {
        FillRows();
        ShowRankings();
    });
}

void RankingScreenScript::FillRows() {
    // A ranking may hold thousands of players: only the rows in sight are built, each named by the
    // position it shows, and filled again as the list scrolls.
    const int count = RankingData::instance && RowPrefab ? static_cast<int>(RankingData::instance->PlayerInfo.size()) : 0;
    if (Content) {
        team_ui::ShowRows(
            Content.Get(), count,
            [make = RowPrefab](engine::GameObject* content) -> engine::GameObject& { return make(content, 0); },
            [](engine::GameObject& row, int index) {
                row.SetName("RankingRow" + std::to_string(index));
                if (RankingRowScript* script = row.GetComponent<RankingRowScript>()) script->ShowData(index);
            });
    }
}

void RankingScreenScript::ShowRankings() {
    PlayerManager* player = Player();
    if (!player) return;
    const int position = RankingData::instance ? RankingData::instance->MyPosition : 0;
    engine::Log::Info(std::to_string(position));
    // True in just the cases where HeaderPositionText gives an empty text, so the header shows a
    // medal or a text and not both: position 3 with 0 trophies has no medal and reads "-".
    const bool medal = position >= 1 && position <= 3 && player->biathlon_trophies != 0 && position < 200;
    if (position >= 1 && position <= 3) team_ui::SetSprite(PositionImage.Get(), Medal(position));
    if (engine::GameObject* window = PositionImageWindow.Get()) window->SetActive(medal);
    if (engine::Label* text = PositionText.Get())
        text->SetText(HeaderPositionText(position, player->biathlon_trophies));
    team_ui::SetSprite(Avatar.Get(), team_ui::Avatar(player->avatar));
    team_ui::SetSprite(TeamLogo.Get(), team_ui::Logo(player->myTeamInfo.Logo));
    team_ui::SetSprite(Flag.Get(), team_ui::Flag(player->nationality));
    if (engine::Label* level = LevelText.Get()) level->SetText(std::to_string(player->level));
    team_ui::SetPlayerName(UserName.Get(), player->user_name, player->specialName);
    team_ui::SetPlayerText(TeamName.Get(), player->myTeamInfo.Name);
    if (engine::Label* trophies = Trophies.Get()) trophies->SetText(DigitPattern::Format(player->biathlon_trophies, 2));
    if (engine::ScrollList* list = ListOfContent()) list->RefreshVirtualRows();
}

// The list component sits on the parent of Content, as the scene is built. A list that is not
// virtual counts as none, so ShowRankings then skips the refresh of rows.
engine::ScrollList* RankingScreenScript::ListOfContent() const {
    engine::GameObject* content = Content.Get();
    engine::GameObject* viewport = content ? content->parent() : nullptr;
    engine::ScrollList* list = viewport ? viewport->GetComponent<engine::ScrollList>() : nullptr;
    return list && list->isVirtual() ? list : nullptr;
}

void RankingScreenScript::ChangeScene(const std::string& scene) {
    if (PlayerManager* player = Player()) player->MyLoadScene(scene, true);
}
