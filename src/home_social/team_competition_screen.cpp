/*
 * Fills the team competition page from the player's profile and lets the player collect the team
 * boxes. ShowTeamCompetitionScreen takes a snapshot of the team, its first competition and the
 * player's own entry, works out the stage and its boxes, and fills the labels and member rows.
 * While the window is shown, Update works on that snapshot to decide which collect areas are open;
 * the snapshot is renewed by the next fill, not by Update. A collect button starts
 * CollectRewardIE, which posts the request, stores the box that comes back and starts the reveal.
 */
#include "home_social/team_competition_screen.h"

#include <algorithm>

#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/box_preview_database.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "home_social/home_screen_links.h"
#include "home_social/team_detail_script.h"
#include "home_social/team_post.h"
#include "home_social/team_rules.h"
#include "home_social/team_ui.h"
#include "home_social/teams_manager.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/player_manager.h"
#include "profile/server_date_time.h"

namespace {

PlayerManager* Player() { return PlayerManager::Instance(); }

// A stage the catalogue has no box for shows an empty box rather than none at all.
BoxPreview BoxAt(int stage, int size) {
    // Without a catalogue the lookup is skipped and the same warning and empty box follow, so
    // callers use the result without a check.
    if (BoxPreviewDatabase::instance)
        if (const BoxPreview* box = BoxPreviewDatabase::instance->GetByStageSize(stage, size)) return *box;
    engine::Log::Warning("No team box of size " + std::to_string(size) + " for stage " + std::to_string(stage));
    return BoxPreview{};
}

void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetText(text);
}

}  // namespace

void TeamCompetitionScreen::Awake() {
    // A second instance destroys its own object and returns before it takes the instance slot or
    // adds listeners, so the first one stays in charge.
    if (instance_ && instance_.Get() != this) {
        engine::Log::Warning("More than one instance of TeamCompetitionScreen found");
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    if (CollectNormalRewardButton)
        CollectNormalRewardButton->onClick.AddListener(this, [this] { CollectNormalReward(); });
    if (CollectPremiumRewardButton)
        CollectPremiumRewardButton->onClick.AddListener(this, [this] { CollectPremiumReward(); });
    if (PlayerManager* player = Player()) myInfo = player->myTeamInfo.GetMyInfo(player->userID);
}

void TeamCompetitionScreen::OnDestroy() {
    // Only the registered instance clears the handle; a duplicate being destroyed must leave it
    // alone.
    if (instance_.Get() == this) instance_.Reset();
}

void TeamCompetitionScreen::ShowTeamCompetitionScreen() {
    PlayerManager* player = Player();
    if (!player) return;
    ::TeamInfo& team = player->myTeamInfo;
    team_ui::SetPlayerText(TeamNameText.Get(), team.Name);
    SetText(MemberCountText, team_rules::MemberCountText(team.MemberCount));
    team_ui::SetSprite(TeamLogo.Get(), team_ui::Logo(team.Logo));

    // A team without a running competition shows its header, an empty track and no collect area.
    hasQuest = !team.TeamQuest.empty();
    // Only the first competition in the list is shown. Without one, the empty record gives a
    // required total of 0 and no stage values, and the rest of the fill runs on that.
    QuestInfo = hasQuest ? team.TeamQuest.front() : TeamCompetitionInfo{};
    // Copied before the sort below, so teamInfo keeps the members in the order the profile held
    // them, while Members gets the sorted list. Update reads the team's total from this copy.
    teamInfo = team;
    // An end date that cannot be parsed becomes 0, which Update treats as a competition already
    // over.
    endTime = ServerDateTime::Parse(QuestInfo.EndDateTime).value_or(0);
    myInfo = team.GetMyInfo(player->userID);
    // Sorted in the profile's own list, so the detail page shows this order too until the next profile.
    std::stable_sort(team.Members.begin(), team.Members.end(), [](const TeamPlayerInfo& a, const TeamPlayerInfo& b) {
        // The strict comparison puts the highest contribution first and, with the stable sort,
        // keeps equal members in their former order: 30, 50, 30 becomes 50, 30, 30 without
        // swapping the two 30s.
        return a.TeamQuestContribution > b.TeamQuestContribution;
    });
    Members = team.Members;

    // The ratio is stored unclamped and just the bar is limited: 1500 of 1000 gives 1.5 in the
    // field, a full bar and the text 1500/1000. The test for a positive requirement prevents a
    // division by zero.
    FillPercentage = QuestInfo.TotalRequired > 0
                         ? static_cast<float>(team.TotalQuestContribution) / static_cast<float>(QuestInfo.TotalRequired)
                         : 0.0f;
    if (engine::Image* fill = Fill.Get()) fill->SetFillAmount(std::clamp(FillPercentage, 0.0f, 1.0f));
    SetText(FillText, std::to_string(team.TotalQuestContribution) + "/" + std::to_string(QuestInfo.TotalRequired));
    team_ui::SetPlayerText(QuestDescriptionText.Get(), QuestInfo.Description);
    if (hasQuest)
        if (LocalizedText* loc = QuestDescriptionLoc.Get())
            loc->UpdateTextKey("team_quest_" + std::to_string(QuestInfo.ID));

    // Negative once the competition is over; Update formats it only when positive and caps it at
    // INT32_MAX before the cast to int.
    time_rem = endTime - ServerDateTime::NowUnix();
    SetText(RemainingTimeText, "Competition ended");

    // RewardStage is both argument and target: the stage left by the previous fill, 0 on the first
    // one, goes into the computation of the new one.
    RewardStage = team_rules::RewardStage(QuestInfo.StageValues, team.TotalQuestContribution, RewardStage);
    SetText(NormalRewardStageText, std::to_string(RewardStage) + "/10");
    SetText(PremiumRewardStageText, std::to_string(RewardStage) + "/10");
    if (RewardStage > 0) {
        NormalBox = BoxAt(RewardStage, kNormalBoxSize);
        PremiumBox = BoxAt(RewardStage, kPremiumBoxSize);
    } else {
        NormalBox = BoxPreview{};
        PremiumBox = BoxPreview{};
    }
    // The track ends at 10, so there the next boxes repeat the current ones: stage 3 shows the
    // boxes of 3 and 4, stage 10 shows those of 10 twice.
    if (RewardStage > 9) {
        NextNormalBox = NormalBox;
        NextPremiumBox = PremiumBox;
    } else {
        NextNormalBox = BoxAt(RewardStage + 1, kNormalBoxSize);
        NextPremiumBox = BoxAt(RewardStage + 1, kPremiumBoxSize);
    }
    SetText(CoinsText, std::to_string(NormalBox.Coins));
    SetText(CardsText, std::to_string(NormalBox.Cards));
    SetText(PremiumCoinsText, std::to_string(PremiumBox.Coins));
    SetText(PremiumCardsText, std::to_string(PremiumBox.Cards));
    SetText(NextCoinsText, std::to_string(NextNormalBox.Coins));
    SetText(NextCardsText, std::to_string(NextNormalBox.Cards));
    SetText(PremiumNextCoinsText, std::to_string(NextPremiumBox.Coins));
    SetText(PremiumNextCardsText, std::to_string(NextPremiumBox.Cards));
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    team_ui::SetSprite(NormalBoxImage.Get(), assets ? assets->BoxesClosed.At(NormalBox.Size) : nullptr);
    team_ui::SetSprite(PremiumBoxImage.Get(), assets ? assets->BoxesClosed.At(PremiumBox.Size) : nullptr);

    // Rows of the last fill are removed first, otherwise each opening would add the member list
    // again. The list is arranged once the new rows exist.
    if (engine::GameObject* parent = TeamMembersParent.Get()) {
        for (const auto& child : parent->children()) engine::GameObject::Destroy(child.get());
        if (MemberRow)
            for (const TeamPlayerInfo& member : Members)
                if (TeamMemberRow* row = MemberRow(parent).GetComponent<TeamMemberRow>())
                    row->ShowMemberInfo(member, true);
        team_ui::ArrangeList(parent);
    }
    // Update returns early without a competition and does not reach the collect areas, so one left
    // open by an earlier fill has to be closed here.
    if (!hasQuest) {
        ShowCollectArea(NormalCollectCanvas, false);
        ShowCollectArea(PremiumCollectCanvas, false);
    }
    if (UIWindow* window = Window.Get()) {
        window->gameObject().SetActive(true);
        window->Show();
    }
}

// Update calls this every frame, so the window's state is compared first and nothing is called
// once the area is already as wanted.
void TeamCompetitionScreen::ShowCollectArea(const engine::Handle<UIWindow>& area, bool shown) {
    UIWindow* window = area.Get();
    if (!window) return;
    if (shown) {
        window->gameObject().SetActive(true);
        if (window->CurrentState != WindowStatus::Shown) window->Show();
    } else if (window->CurrentState != WindowStatus::Hidden) {
        window->Hide(false);
    }
}

void TeamCompetitionScreen::Update() {
    UIWindow* window = Window.Get();
    PlayerManager* player = Player();
    if (!window || window->CurrentState != WindowStatus::Shown || !player) return;
    const bool pass = player->SeasonPassOwner;
    // The lock and the premium rewards are opposites. They are set before the check for a
    // competition, so they follow the season pass on an empty page too.
    if (UIWindow* lock = premiumLock.Get()) lock->gameObject().SetActive(!pass);
    if (UIWindow* rewards = premiumRewardsWindow.Get()) rewards->gameObject().SetActive(pass);
    if (!hasQuest) return;
    if (endTime > ServerDateTime::NowUnix()) {
        // While the competition runs, both areas depend on the team's total alone: 1000 of 1000
        // opens them, 999 closes them. The player's own share counts after the end.
        const bool complete = teamInfo.TotalQuestContribution >= QuestInfo.TotalRequired;
        ShowCollectArea(NormalCollectCanvas, complete);
        ShowCollectArea(PremiumCollectCanvas, complete);
        // The time left as it was when the screen was filled: a new fill shows a new value.
        if (time_rem > 0)
            SetText(RemainingTimeText, PreloadedAssets::FormatRemainingTime(
                                           static_cast<int>(std::min<std::int64_t>(time_rem, INT32_MAX)), false));
        if (engine::GameObject* notice = CantCompeteGO.Get()) notice->SetActive(!myInfo.TeamQuestIsParticipating);
    } else {
        team_ui::SetLocalized(RemainingTimeText.Get(), RemainingLocText.Get(), "ended", "Ended");
        // After the end an area opens for a player who contributed and has not collected yet,
        // whether or not the team met the full requirement.
        if (myInfo.TeamBoxCollected != 1 && myInfo.TeamQuestContribution > 0)
            ShowCollectArea(NormalCollectCanvas, true);
        if (myInfo.PremiumTeamBoxCollected != 1 && myInfo.TeamQuestContribution > 0 && pass)
            ShowCollectArea(PremiumCollectCanvas, true);
    }
    if (myInfo.TeamBoxCollected == 1) {
        if (engine::Button* button = CollectNormalRewardButton.Get()) button->onClick.RemoveAllListeners();
        team_ui::SetLocalized(NormalCollectLabel.Get(), CollectedNormal.Get(), "collected", "Reward collected !");
    }
    if (myInfo.PremiumTeamBoxCollected == 1) {
        if (engine::Button* button = CollectPremiumRewardButton.Get()) button->onClick.RemoveAllListeners();
        team_ui::SetLocalized(PremiumCollectLabel.Get(), CollectedPremium.Get(), "collected", "Reward collected !");
    }
}

void TeamCompetitionScreen::CollectNormalReward() {
    // Both buttons share the flag, so a tap on premium is dropped while a normal box request is
    // running, and the other way round.
    if (!collecting_) engine::StartCoroutine(*this, CollectRewardIE(0));
}

void TeamCompetitionScreen::CollectPremiumReward() {
    if (!collecting_) engine::StartCoroutine(*this, CollectRewardIE(1));
}

engine::Routine TeamCompetitionScreen::CollectRewardIE(int premium) {
    PlayerManager* player = Player();
    if (!player) co_return;
    // One box request at a time: a second tap while it runs would ask twice for one box.
    collecting_ = true;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("premium", premium);
    const TeamPostReply reply = co_await TeamFormPost("CollectTeamBox.php", std::move(form));
    // Cleared straight after the wait, ahead of the early returns, so a failed or refused request
    // leaves the buttons usable for another try.
    collecting_ = false;
    if (reply.failed || PlayerManager::IsMultiLoginReply(reply.text)) co_return;
    auto read = engine::JsonFields::Read<BoxOpeningData>(reply.text);
    if (read.Failed() || !read.value || read.value->Boxes.empty()) {
        // A refusal (not the box record, or no box in it) reveals nothing and leaves the screen as it is.
        engine::Log::Error("CollectTeamBox.php: no team box in the reply: " + PlayerManager::RedactForLog(reply.text));
        co_return;
    }
    // The record is put in place before the objects are activated and the reveal starts, so the
    // new box is there for whatever reads it.
    BoxOpeningData::instance = std::make_shared<BoxOpeningData>(std::move(*read.value));
    if (TeamsManager* hub = TeamsManager::instance()) {
        // The reveal object is switched on only while no reveal is registered; the link is read
        // afresh below, after the activation.
        if (hub->BoxRevealGO && !BoxRevealLink::Get()) hub->BoxRevealGO->SetActive(true);
        if (hub->BoxOpeningGO) hub->BoxOpeningGO->SetActive(true);
    }
    if (BoxRevealHooks* reveal = BoxRevealLink::Get()) {
        reveal->StartReveal(false);
    } else {
        engine::Log::Error("The team box cannot be revealed: no box reveal in the team scene");
    }
}
