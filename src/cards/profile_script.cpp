/*
 * Runs the profile window for any player's record, with two more pages for the viewer's own
 * profile. ShowProfile is the entry: it copies the record, sorts a private copy of the card
 * catalogue, fills the profile page, and goes on to ShowCards and ShowPersonalBests when the
 * record's id matches the signed-in player. The three tab handlers just switch pages on and off,
 * so they can run before or after the filling. One instance at a time is registered with
 * ProfileWindowLink, from Awake until OnDestroy. CardTemplate and BestsRow, supplied from outside,
 * make the rows.
 */
#include "cards/profile_script.h"

#include <algorithm>

#include "boxes_shop/challange_box.h"
#include "cards/all_equipment_data.h"
#include "cards/equipment_slot.h"
#include "competitions/stage_progress.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "home_social/team_ui.h"
#include "presentation/digit_pattern.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/player_manager.h"
#include "profile/server_date_time.h"

namespace {

PlayerManager* Player() { return PlayerManager::Instance(); }

void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetText(text);
}
// A text of the player's record as the server wrote it, never markup.
void SetPlainText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetPlainText(text);
}

void SetOn(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

std::string ActiveSceneName() {
    const engine::Scene* active = engine::Runtime::Get().scenes().GetActiveScene();
    return active ? active->name() : std::string();
}

// The key's text with <x> replaced where the text store has the key; `fallback` otherwise. The
// season's name is the server's, and the key's text carries no markup: the label shows it plainly.
void SeasonText(const engine::Handle<engine::Label>& label, const std::string& x, const std::string& fallback) {
    team_ui::SetTemplate(label.Get(), nullptr, "season_x", fallback, x);
    if (engine::Label* l = label.Get()) l->richText = false;
}

}  // namespace

// An owned level 1 card comes before an unowned one of the highest rarity, as later fields count
// only when the earlier ones tie. Two cards equal in all three compare false both ways, which the
// sort requires of its ordering.
bool PersonComparer::operator()(const EquipmentInfo& a, const EquipmentInfo& b) const {
    if (a.owns != b.owns) return a.owns;
    if (a.rarity != b.rarity) return a.rarity > b.rarity;
    return a.level > b.level;
}

void ProfileScript::Awake() {
    // A second copy destroys its whole game object and leaves before registering, so the first one
    // stays in charge of the window link.
    if (instance_ && instance_.Get() != this) {
        engine::Log::Warning("More than one instance of ProfileScript found");
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    ProfileWindowLink::Register(*this, *this);
    if (ProfileTab) ProfileTab->onValueChanged.AddListener(this, [this](bool) { ProfileTabClick(); });
    if (CardsTab) CardsTab->onValueChanged.AddListener(this, [this](bool) { CardsTabClick(); });
    if (PBTab) PBTab->onValueChanged.AddListener(this, [this](bool) { PBTabClick(); });
    // The listeners run on a change of a toggle, so the handlers are called once by hand to bring
    // pages and marks in line with the toggles' starting state.
    ProfileTabClick();
    CardsTabClick();
    PBTabClick();
}

void ProfileScript::OnDestroy() {
    // A rejected duplicate also ends up here; the check keeps it from clearing the registration of
    // the instance that is still alive.
    if (instance_.Get() == this) {
        instance_.Reset();
        ProfileWindowLink::Unregister(*this);
    }
}

void ProfileScript::ProfileTabClick() {
    // The state is read from the toggle instead of the event's argument, which lets Awake call
    // this directly. A tab that is not wired counts as off and hides its page.
    const bool on = ProfileTab && ProfileTab->isOn();
    SetOn(ProfilePage, on);
    SetOn(ProfileTabOn, on);
}

void ProfileScript::CardsTabClick() {
    const bool on = CardsTab && CardsTab->isOn();
    SetOn(CardsPage, on);
    SetOn(CardsTabOn, on);
}

void ProfileScript::PBTabClick() {
    const bool on = PBTab && PBTab->isOn();
    SetOn(PBPage, on);
    SetOn(PBTabOn, on);
}

void ProfileScript::ShowProfile(const RankingUserData& UserInfo) {
    // CloseButton may have switched the holder off, so it is switched on before the window is
    // shown.
    if (engine::GameObject* holder = ProfileGO.Get()) holder->SetActive(true);
    if (UIWindow* window = Window.Get()) window->Show();
    PlayerManager* player = Player();
    shown = UserInfo;
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();

    const ::Challange* season = ChallangeBox::instance ? ChallangeBox::instance->Season(0) : nullptr;
    // No season, or an end time that cannot be parsed, counts as 0; the time left is then negative
    // and the ended text is shown.
    const std::int64_t end = season ? ServerDateTime::Parse(season->SeasonEndtime).value_or(0) : 0;
    const std::int64_t left = end - ServerDateTime::NowUnix();
    if (left > 0) {
        // The seconds are capped at INT32_MAX before the cast, so a very distant end cannot wrap
        // to a negative time.
        SetText(SeasonEndText,
                PreloadedAssets::FormatRemainingTime(static_cast<int>(std::min<std::int64_t>(left, INT32_MAX)), false));
    } else {
        team_ui::SetLocalized(SeasonEndText.Get(), nullptr, "season_end", "ENDED");
    }

    // A copy: the catalogue keeps its own order for every other reader.
    equipList = AllEquipmentData::instance ? AllEquipmentData::instance->equipList : std::vector<EquipmentInfo>{};
    // Being stable, the sort keeps cards that tie on ownership, rarity and level in catalogue
    // order, so they do not change places between openings.
    std::stable_sort(equipList.begin(), equipList.end(), PersonComparer{});

    team_ui::SetSprite(AvatarImage.Get(), team_ui::Avatar(shown.Avatar));
    team_ui::SetSprite(StageLogo.Get(), assets ? assets->StageLogos.At(shown.MaxStage) : nullptr);
    team_ui::SetSprite(FlagImage.Get(), team_ui::Flag(shown.Nationality));
    team_ui::SetPlayerName(NameText.Get(), shown.Name, shown.SpecialName);
    SetPlainText(LevelText, shown.Level);
    SetText(IdText, "#" + DigitPattern::Format(shown.UserID, 2));
    SetText(TrophiesText, DigitPattern::Format(shown.Trophies, 2));
    SetText(CurrentSeasonTrophies, DigitPattern::Format(shown.Trophies, 2));
    SetText(BestSeasonTrophies, DigitPattern::Format(shown.BestSeasonTrophies, 2));
    SeasonText(CurrentSeasonText, season ? season->Season : std::string(), "Season <x>");
    SeasonText(BestSeasonText, shown.BestSeasonNr, "Season <x>.");

    // With no PlayerManager, every record is treated as another player's.
    const bool ownProfile = player && shown.UserID == player->userID;
    // The logo number decides whether the player has a team: 0 means none, whatever the other team
    // fields hold.
    if (shown.TeamLogo != 0) {
        SetOn(TeamBlock, true);
        SetOn(NoTeamBlock, false);
        team_ui::SetPlayerText(TeamNameText.Get(), shown.TeamName);
        SetText(TeamTrophiesText, DigitPattern::Format(shown.TeamTotalTrophies, 3));
        SetPlainText(TeamLastBoxText, shown.TeamLastBox);
        team_ui::SetSprite(TeamLogoImage.Get(), team_ui::Logo(shown.TeamLogo));
    } else {
        SetOn(TeamBlock, false);
        SetOn(NoTeamBlock, true);
        // Another player's teamless profile still shows the block, without the part that leads to
        // the team search.
        SetOn(TeamSearchPart, ownProfile);
    }
    // The cards come from the local catalogue and the bests from the local stage progress, so
    // neither describes another player. Their tabs are locked and both pages are left unfilled.
    if (!ownProfile) {
        if (CardsTab) CardsTab->interactable = false;
        if (PBTab) PBTab->interactable = false;
        return;
    }
    // The same window may have shown another player last, which locked these tabs.
    if (CardsTab) CardsTab->interactable = true;
    if (PBTab) PBTab->interactable = true;
    ShowCards();
    ShowPersonalBests();
}

// Sizes a card's level bar in steps of one thirteenth of its track and hands the step back through
// levelWidth. On a track 650 wide the step is 50: level 4 gives 200, level 0 still shows half a
// step, 25, and level 13 or more fills the track. The track must already have its width, as the
// step is taken from it.
static void ShowLevel(const ProfileCardWidget& widget, int level, float& levelWidth) {
    engine::GameObject* track = widget.LevelsParent.Get();
    engine::GameObject* bar = widget.ProgressBar.Get();
    if (!track || !bar) return;
    const float trackWidth = engine::RectTransform::Of(*track).size().x;
    levelWidth = trackWidth / 13.0f;
    const float width = std::clamp(levelWidth * static_cast<float>(level), levelWidth * 0.5f, trackWidth);
    engine::RectTransform& rect = engine::RectTransform::Of(*bar);
    rect.SetSize({width, rect.size().y});
}

// Binds sorted card k to widget k. Widgets are kept between calls and not tied to a particular
// card, so everything that depends on the card has to be written again here.
void ProfileScript::ShowCards() {
    engine::GameObject* parent = CardsParent.Get();
    if (parent && CardTemplate) {
        // One widget per catalogue card: a catalogue that grew gets more widgets.
        while (Cards.size() < equipList.size()) Cards.push_back(CardTemplate(parent, static_cast<int>(Cards.size())));
    }
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    for (size_t k = 0; k < Cards.size(); ++k) {
        const ProfileCardWidget& widget = Cards[k];
        const bool present = k < equipList.size();
        if (EquipmentSlot* card = widget.card.Get()) {
            // After a catalogue shrinks, the surplus widgets stay in Cards with their slot
            // switched off, ready for a later call.
            card->gameObject().SetActive(present);
            if (!present) continue;
            // The slot is given its own copy of the entry, so it does not point into equipList,
            // which the next ShowProfile replaces.
            card->ShowItemCard(std::make_shared<EquipmentInfo>(equipList[k]), false);
            if (engine::Button* button = card->ThisButton.Get()) button->interactable = false;
        }
        if (!present) continue;
        const EquipmentInfo& info = equipList[k];
        if (engine::Label* name = widget.name.Get()) {
            name->SetPlainText(info.name);
            // The catalogue's name is written first and the key is passed on after it; a label
            // without a LocalizedText simply keeps the catalogue's name.
            if (LocalizedText* loc = name->gameObject().GetComponent<LocalizedText>())
                loc->UpdateTextKey("equip_" + std::to_string(info.ID));
        }
        if (engine::Label* rarity = widget.rarity.Get()) {
            rarity->SetText(assets ? assets->Rarities.At(info.rarity) : std::string());
            if (LocalizedText* loc = rarity->gameObject().GetComponent<LocalizedText>())
                loc->UpdateTextKey("rarity_" + std::to_string(info.rarity));
        }
        ShowLevel(widget, info.level, LevelWidth);
    }
    team_ui::ArrangeList(parent);
}

void ProfileScript::ShowPersonalBests() {
    const StageProgress* stages = StageProgress::instance.get();
    // Without stage data or a row maker both tables are left as they are.
    if (!stages || stages->StageInfo.empty() || !BestsRow) return;
    const size_t count = stages->StageInfo.size();
    for (int table = 0; table < 2; ++table) {
        engine::GameObject* parent = (table == 0 ? FirstVenueTable : SecondVenueTable).Get();
        if (!parent) continue;
        for (const auto& child : parent->children()) engine::GameObject::Destroy(child.get());
        // With five entries the rows show stages 1, 2, 3, 4 and then 0; with a single entry the
        // one row shows entry 0.
        for (size_t k = 0; k < count; ++k) {
            // The rows list the stages from 1 on; the last row shows the first entry of the table.
            const ::StageInfo& stage = stages->StageInfo[k + 1 < count ? k + 1 : 0];
            const std::vector<float>& bests = table == 0 ? stage.Venue1pb : stage.Venue2pb;
            std::vector<engine::Handle<engine::Label>> columns = BestsRow(parent, static_cast<int>(k));
            for (size_t d = 0; d < columns.size(); ++d) {
                // Column d reads entry d + 1, so entry 0 of the list is not shown, and four
                // columns need five values. A shorter list gives 0 for the columns it does not
                // reach.
                const float best = d + 1 < bests.size() ? bests[d + 1] : 0.0f;
                if (engine::Label* text = columns[d].Get()) text->SetText(PreloadedAssets::FormatRaceTime(best));
            }
        }
        team_ui::ArrangeList(parent);
    }
}

void ProfileScript::CloseButton() {
    const std::string scene = ActiveSceneName();
    // In these two scenes the holder is switched off with everything in it. Elsewhere the window
    // alone is hidden and the holder stays active.
    if (scene == "Homescreen" || scene == "rankings") {
        if (engine::GameObject* holder = ProfileGO.Get()) holder->SetActive(false);
    } else if (UIWindow* window = Window.Get()) {
        window->HideWithAnim(false);
    }
}

// A profile that could not be fetched is handled like a tap on the close button.
void ProfileScript::ProfileNotDownloaded() { CloseButton(); }

void ProfileScript::GoHomeScreen() {
    if (PlayerManager* player = Player()) player->MyLoadScene("Homescreen", true);
}

void ProfileScript::FindTeams() {
    engine::Runtime::Get().scenes().LoadSceneAsync("Teams", engine::LoadSceneMode::Single);
}

void ProfileScript::GoToTeamCompetition() {
    PlayerManager* player = Player();
    if (!player) return;
    // Set before the load is requested, so the choice is already in place when the Teams scene
    // comes up. Without a PlayerManager neither step happens.
    player->TeamScreenToShow = 5;
    player->MyLoadScene("Teams", true);
}
