/*
 * Fills the trophy road and its cards from the downloaded stage table and collects milestone
 * rewards. LoadStageScreen, which also runs on the stages-loaded event while the road is enabled,
 * walks the cards in stage order, picks the first uncollected reward and refreshes the cards that
 * have a stage. The pick is kept in snapToIndex and reward_index, which a card reads back to
 * decide whether to show its collect button. A press goes through CollectReward to
 * CollectRewardIE, which sends the request, asks for the stages again and then shows the reward.
 */
#include "competitions/stage_progress_screen_script.h"

#include <algorithm>
#include <optional>

#include "boxes_shop/add_rewards_animation.h"
#include "boxes_shop/box_opening_data.h"
#include "boxes_shop/box_reveal.h"
#include "boxes_shop/purchase_reply.h"
#include "boxes_shop/reward_code.h"
#include "boxes_shop/reward_response.h"
#include "cards/player_frame_manager.h"
#include "competitions/stage_progress.h"
#include "engine/game_object.h"
#include "engine/json_fields.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/web_request.h"
#include "home_social/home_screen_links.h"
#include "home_social/homescreen_manager.h"
#include "profile/error_message.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"

namespace {

PlayerManager* Player() { return PlayerManager::Instance(); }

// Reads past either end give the fallback, which lets RewardsCollected be shorter than
// RewardMilestones: a missing entry counts as 0, not collected.
template <class T>
T At(const std::vector<T>& list, int i, T fallback = T{}) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : fallback;
}

}  // namespace

// --- the road -------------------------------------------------------------------------------

void StageProgresssScreenScript::Awake() {
    if (!ClaimInstance(this, engine::DuplicatePolicy::WarnAndDestroyNew, "StageProgresssScreenScript")) return;
    claimed_ = true;
}

void StageProgresssScreenScript::OnDestroy() {
    // A duplicate that lost the claim must not release the instance held by the first.
    if (claimed_) ReleaseInstance(this);
}

void StageProgresssScreenScript::OnEnable() {
    if (claimed_) enabled_.Add(MyUIEvents::OnStagesLoad, this, [this] { LoadStageScreen(); });
}

void StageProgresssScreenScript::OnDisable() { enabled_.Clear(); }

void StageProgresssScreenScript::LoadStageScreen() {
    if (PlayerFrameManager* bar = TopBar.Get()) bar->UpdateInfo();
    snapToIndex = kNone;
    reward_index = kNone;
    const StageProgress* table = StageProgress::instance.get();
    for (size_t i = 0; i < StageScripts.size(); ++i) {
        StageProgressPrefabScript* card = StageScripts[i].Get();
        if (!card) continue;
        const StageInfo* stage = table ? table->AtStage(static_cast<int>(i) + 1) : nullptr;
        // One card per stage of the table, and no more.
        card->gameObject().SetActive(stage != nullptr);
        if (!stage) continue;
        localStageInfo = *stage;
        if (snapToIndex == kNone) {
            // Milestone 0 is the stage's start and has no reward to collect, so the search begins
            // at 1.
            for (int k = 1; k < static_cast<int>(stage->RewardMilestones.size()); ++k) {
                if (At(stage->RewardsCollected, k) == 0) {
                    snapToIndex = static_cast<int>(i);
                    reward_index = k;
                    break;
                }
            }
        }
        // Must come after the search: ShowStageRewards reads snapToIndex and reward_index to see
        // whether this card holds the next reward.
        card->ShowStageRewards(*stage);
    }
    const PlayerManager* player = Player();
    // Nothing left to collect: go to the card of max_stage, which sits one below its number, or to
    // the first card when there is no player.
    if (snapToIndex == kNone) snapToIndex = (player ? player->max_stage : 1) - 1;
    engine::Log::Info("snap to index: " + std::to_string(snapToIndex) +
                      " reward_index: " + std::to_string(reward_index));
    if (HomescreenManager* home = HomescreenManager::instance();
        home && home->UpdatingCanvas && home->UpdatingCanvas->activeSelf()) {
        engine::Log::Info("Updating Canvas should not be active at this time!. Deactivating...");
        home->UpdatingCanvas->SetActive(false);
    }
    if (snapToIndex < 0 || snapToIndex >= static_cast<int>(StageScripts.size())) return;
    StageProgressPrefabScript* chosen = StageScripts[static_cast<size_t>(snapToIndex)].Get();
    if (!chosen) return;
    // With every reward collected there is no reward place to centre: the card itself is.
    engine::RectTransform* place =
        At(chosen->RewardPlaces, reward_index, engine::Handle<engine::RectTransform>()).Get();
    SnapTo(place ? *place : engine::RectTransform::Of(chosen->gameObject()));
}

void StageProgresssScreenScript::SnapTo(engine::RectTransform& target) {
    engine::RectTransform* content = Content.Get();
    if (!content) return;
    // The target's x along the strip, from the strip's left edge, in the strip's own units (the
    // canvas's), as its position is: world distances carry the canvas's scale.
    const float scale = content->transform().lossyScale().x;
    const float world = target.WorldCenter().x - content->GetWorldCorners()[0].x;
    // A canvas scaled to zero would divide by zero, so the raw distance is used then.
    const float along = scale != 0.0f ? world / scale : world;
    const float half = content->ParentSize().x / 2.0f;
    // A slide still under way would pull the strip towards its own goal at the same time.
    move_.Kill();
    // Centres the target: in a 1920-wide view, a target 1500 along the strip gives x = 960 - 1500
    // = -540. This counts on x = 0 putting the strip's left edge at the view's left edge.
    move_ = engine::Tweens::MoveAnchored(*content, {half - along, content->anchoredPosition().y}, kSnapSeconds);
}

void StageProgresssScreenScript::ResetContent(float seconds) {
    engine::RectTransform* content = Content.Get();
    if (!content) return;
    move_.Kill();
    move_ = engine::Tweens::MoveAnchored(*content, {0.0f, content->anchoredPosition().y}, seconds);
}

// --- one card --------------------------------------------------------------------------------

void StageProgressPrefabScript::Awake() {
    if (engine::Button* button = CollectButton.Get()) button->onClick.AddListener(this, [this] { CollectReward(); });
}

// From 100 to 300, 150 trophies fill (150 - 100) / (300 - 100) = 0.25. The full case is tested
// first, and the second test keeps the divisor above zero.
float StageProgressPrefabScript::Fill(int trophies, int first, int stageMax) {
    if (trophies >= stageMax) return 1.0f;
    if (trophies <= first || stageMax <= first) return 0.0f;
    return static_cast<float>(trophies - first) / static_cast<float>(stageMax - first);
}

void StageProgressPrefabScript::ShowStageRewards(const StageInfo& stage) {
    localStageInfo = stage;
    if (engine::Image* fill = CurrentFill.Get()) fill->SetFillAmount(0.0f);
    if (engine::Image* fill = SeasonBestFill.Get()) fill->SetFillAmount(0.0f);
    if (engine::Button* button = CollectButton.Get()) button->gameObject().SetActive(false);
    if (engine::Label* name = StageNameText.Get()) name->SetPlainText(stage.Name);

    const StageProgress* table = StageProgress::instance.get();
    const StageInfo* next = table ? table->AtStage(stage.ID + 1) : nullptr;
    const int first = At(stage.RewardMilestones, 0);
    // A stage ends where the next begins; the last stage, or one whose successor has no
    // milestones, ends at its own last milestone, and with no milestones at all at 0.
    stageMax = next && !next->RewardMilestones.empty()
                   ? next->RewardMilestones.front()
                   : (stage.RewardMilestones.empty() ? 0 : stage.RewardMilestones.back());

    const PlayerManager* player = Player();
    const int T = player ? player->biathlon_trophies : 0;
    const int B = player ? player->biathlon_max_trophies : 0;
    auto reached = [this] {
        if (engine::Image* background = VenuesBackground.Get()) background->sprite = VenuesGreen;
        if (engine::Image* mark = At(Hexagons, 0, engine::Handle<engine::Image>()).Get())
            mark->sprite = BigHexagonCollected;
    };
    if (T >= stageMax) {
        reached();
        currentPercentage = 1.0f;
    } else if (T < first) {
        currentPercentage = 0.0f;
    } else {
        reached();
        currentPercentage = Fill(T, first, stageMax);
    }
    if (engine::Image* fill = CurrentFill.Get()) fill->SetFillAmount(currentPercentage);
    if (engine::Image* fill = SeasonBestFill.Get()) fill->SetFillAmount(Fill(B, first, stageMax));

    const int marks = static_cast<int>(stage.RewardMilestones.size());
    for (int k = 0; k < static_cast<int>(Hexagons.size()); ++k) {
        engine::Image* mark = Hexagons[static_cast<size_t>(k)].Get();
        if (!mark) continue;
        mark->gameObject().SetActive(k < marks);
        // Mark 0 stands for reaching the stage and is handled by reached(), so only the later
        // marks follow RewardsCollected.
        if (k >= 1 && At(stage.RewardsCollected, k) == 1) mark->sprite = HexagonCollected;
    }

    const StageProgresssScreenScript* road = StageProgresssScreenScript::Instance();
    // Only the card the road picked offers a button. snapToIndex counts from 0 and IDs from 1, so
    // index 2 is the card of stage 3.
    if (!road || road->snapToIndex + 1 != stage.ID) return;
    const int k = road->reward_index;
    // The season best counts here, not the current trophies, so a reward once earned stays
    // collectable after the current count falls.
    if (k < 1 || k >= marks || At(stage.RewardsCollected, k) == 1 || B < At(stage.RewardMilestones, k)) return;
    reward_nr = k;
    engine::Button* button = CollectButton.Get();
    engine::RectTransform* place = At(RewardPlaces, k, engine::Handle<engine::RectTransform>()).Get();
    if (!button) return;
    if (place) button->transform().SetPosition(place->transform().position());
    button->gameObject().SetActive(true);
    button->interactable = true;
}

void StageProgressPrefabScript::CollectReward() {
    const PlayerManager* player = Player();
    if (!player || player->biathlon_max_trophies < At(localStageInfo.RewardMilestones, reward_nr)) return;
    if (engine::Image* mark = At(Hexagons, reward_nr, engine::Handle<engine::Image>()).Get())
        mark->sprite = HexagonCollected;
    // One press, one request: the button waits for the refill the reply brings.
    if (engine::Button* button = CollectButton.Get()) button->interactable = false;
    const StageProgress* table = StageProgress::instance.get();
    // The table's present entry is taken, or the card's own copy when there is no table.
    const StageInfo stage = table ? table->GetStageInfoByID(localStageInfo.ID) : localStageInfo;
    engine::Component* owner = HomescreenManager::instance();
    // Started on the home screen manager when there is one, so the request does not hang on this
    // card. CollectRewardIE touches no member of the card.
    engine::StartCoroutine(owner ? *owner : static_cast<engine::Component&>(*this), CollectRewardIE(reward_nr, stage));
}

// The stage is taken by value: a reference could be gone by the time the coroutine resumes.
engine::Routine StageProgressPrefabScript::CollectRewardIE(int rewardNr, StageInfo stage) {
    PlayerManager* player = Player();
    if (!player) co_return;
    engine::WebForm form;
    form.AddField("userID", player->userID);
    form.AddField("reward_index", rewardNr);
    form.AddField("stage", stage.ID);
    player->AddMultiLoginInfo(form);
    // The one request rule: a failed request, an error page or a reply that is not a reward has
    // shown the panel; nothing is revealed or flown in, and the table and profile read back what the
    // server may have granted all the same.
    auto pending = player->FetchRead<std::string>(
        {.script = "collectStageReward.php", .form = std::move(form)}, [](const std::string& text, std::string& error) {
            return PurchaseReply::Check(text, PurchaseReply::Expect::Reward, error);
        });
    const std::optional<std::string> reply = co_await pending;
    // Fetched again because the player manager may have gone during the wait.
    player = Player();
    if (!player) co_return;
    player->GetStages();
    if (!reply || PurchaseReply::IsRefusal(*reply)) {
        // No reply means the request rule has shown its panel already; a refusal is text from the
        // server and is reported here.
        if (reply) {
            engine::Log::Error("collectStageReward.php: " + *reply);
            ErrorMessage::Show(PurchaseReply::kRefusedText);
        }
        player->getProfile();
        co_return;
    }
    // The reveal screen is opened before ShowReply: the card reveal for text starting with "Card",
    // the box screen for other text, neither for an empty reply.
    if (reply->rfind("Card", 0) == 0) {
        HomescreenManager* home = HomescreenManager::instance();
        if (home && home->CardRevealGO) home->CardRevealGO->SetActive(true);
    } else if (!reply->empty()) {
        HomescreenManager* home = HomescreenManager::instance();
        if (home && home->BoxOpeningGO) home->BoxOpeningGO->SetActive(true);
    }
    const RewardResponse::Form replyForm = BoxReveal::ShowReply(*reply, false);
    // Only an empty reply goes on to the fly-in; the reward is then worked out from the stage's
    // own RewardTypes entry.
    if (replyForm != RewardResponse::Form::Empty) co_return;
    AddRewardsAnimation* flyIn = AddRewardsAnimation::instance();
    const RewardCode reward = ReadRewardCode(At(stage.RewardTypes, rewardNr), RewardDialect::StageRewardCollection);
    if (!flyIn) co_return;
    if (reward.kind == RewardKind::Coins) flyIn->AddCoins(200);
    else if (reward.kind == RewardKind::Diamonds) flyIn->AddDiamonds(20);
}
