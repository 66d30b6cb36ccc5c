/*
 * Works out the trophy bar from the player's trophies and the current stage's milestones. While
 * enabled it listens for the stages and the profile, and either event runs UpdateProgress, which
 * needs both and returns early until both are there. UpdateProgress clears the old values, then
 * sets the arena pictures, the dividers, the reward marker and the two fills.
 */
#include "home_social/divider_manager.h"

#include "competitions/stage_progress.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "presentation/preloaded_assets.h"
#include "presentation/ui_window.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"

void DividerManager::Awake() {
    if (instance_ && instance_.Get() != this) {
        // A second bar destroys its whole object. Its registered_ stays false, so OnEnable adds no
        // listener and OnDestroy leaves the first bar's registration alone.
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    registered_ = true;
    if (!NotificationUIW && NotificationTransform)
        NotificationUIW = NotificationTransform->gameObject().GetComponent<UIWindow>();
}

void DividerManager::OnEnable() {
    if (!registered_) return;
    stagesToken_ = MyUIEvents::OnStagesLoad.AddListener(this, [this] { UpdateProgress(); });
    profileToken_ = MyUIEvents::OnProfileLoad.AddListener(this, [this] { UpdateProgress(); });
}

void DividerManager::OnDisable() {
    MyUIEvents::OnStagesLoad.RemoveListener(stagesToken_);
    MyUIEvents::OnProfileLoad.RemoveListener(profileToken_);
    // Zeroed so that a later OnDisable does not hand in a spent token.
    stagesToken_ = profileToken_ = 0;
}

void DividerManager::OnDestroy() {
    if (registered_ && instance_.Get() == this) instance_.Reset();
}

float DividerManager::Fill(int trophies, int base, int end) {
    if (end == base) return trophies >= end ? 1.0f : 0.0f;
    // With base 100 and end 300, 150 trophies give 0.25. The result is not clamped: 350 trophies
    // give 1.25 and 50 give -0.25.
    return static_cast<float>(trophies - base) / static_cast<float>(end - base);
}

void DividerManager::UpdateProgress() {
    // Reset before the early returns, so missing data leaves zeros rather than the values of an
    // earlier stage.
    notifIndex = 0;
    progressNow = progressBest = 0.0f;
    stageMax = 0;
    // Until the player's stage and its logos are known, the arena pictures stay away rather than
    // showing as blank squares.
    for (engine::Image* arena : {ArenaImage.Get(), NextArenaImage.Get()})
        if (arena) arena->SetEnabled(false);
    const PlayerManager* player = PlayerManager::Instance();
    const std::shared_ptr<StageProgress> table = StageProgress::instance;
    if (!player || !table) return;
    const StageInfo* stage = table->AtStage(player->stage);
    if (!stage) return;
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (ArenaImage && assets) ArenaImage->sprite = assets->StageLogos[stage->ID];

    const std::vector<int>& milestones = stage->RewardMilestones;
    const StageInfo* next = table->AtStage(stage->ID + 1);
    // The bar ends where the next stage begins: with milestones 100, 200, 300 here and a first one
    // of 400 there, stageMax is 400. Without a next stage it is 300, the last of its own, and with
    // no milestones at all it stays 0.
    if (next && !next->RewardMilestones.empty()) stageMax = next->RewardMilestones.front();
    else if (!milestones.empty()) stageMax = milestones.back();
    if (NextArenaImage && assets) {
        const bool last = !assets->StageLogos.Contains(stage->ID + 1);
        NextArenaImage->sprite = assets->StageLogos[last ? stage->ID : stage->ID + 1];
    }
    for (engine::Image* arena : {ArenaImage.Get(), NextArenaImage.Get()})
        if (arena) arena->SetEnabled(arena->sprite != nullptr);

    const int count = static_cast<int>(milestones.size());
    // Milestone 0 is the start of the bar, so it is skipped, and a notifIndex of 0 can mean that
    // no reward waits.
    for (int k = 1; k < count; ++k) {
        if (k < static_cast<int>(Dividers.size()) && Dividers[static_cast<size_t>(k)])
            Dividers[static_cast<size_t>(k)]->SetActive(true);
        const bool collected = k < static_cast<int>(stage->RewardsCollected.size()) &&
                               stage->RewardsCollected[static_cast<size_t>(k)] != 0;
        // A later k overwrites an earlier one, so the highest wins: with milestones 0, 100, 200,
        // 300, a best of 250 and nothing collected, notifIndex ends at 2. The best trophies count,
        // so losing some does not take a reward away.
        if (player->biathlon_max_trophies >= milestones[static_cast<size_t>(k)] && !collected) notifIndex = k;
    }
    // Hides the dividers left over from a stage with more milestones. It starts at 1 even when
    // there are none, which leaves divider 0 alone.
    for (int k = count < 1 ? 1 : count; k < static_cast<int>(Dividers.size()); ++k)
        if (Dividers[static_cast<size_t>(k)]) Dividers[static_cast<size_t>(k)]->SetActive(false);

    if (notifIndex == 0) {
        if (UIWindow* marker = NotificationUIW.Get()) marker->Hide(false);
    } else {
        engine::GameObject* divider =
            notifIndex < static_cast<int>(Dividers.size()) ? Dividers[static_cast<size_t>(notifIndex)].Get() : nullptr;
        engine::RectTransform* marker = NotificationTransform.Get();
        if (divider && marker) {
            // The marker takes the divider's x and keeps its own height.
            const engine::Vector2 at = engine::RectTransform::Of(*divider).anchoredPosition();
            marker->SetAnchoredPosition({at.x, marker->anchoredPosition().y});
        }
        const std::string reward = notifIndex < static_cast<int>(stage->RewardTypes.size())
                                       ? stage->RewardTypes[static_cast<size_t>(notifIndex)]
                                       : std::string();
        if (NotificationRewardImage && assets) NotificationRewardImage->sprite = assets->GetRewardSprite(reward);
        if (UIWindow* window = NotificationUIW.Get()) window->Show();
    }

    const int base = milestones.empty() ? 0 : milestones.front();
    progressNow = Fill(player->biathlon_trophies, base, stageMax);
    progressBest = Fill(player->biathlon_max_trophies, base, stageMax);
    if (ProgressFill) ProgressFill->SetFillAmount(progressNow);
    if (BestFill) BestFill->SetFillAmount(progressBest);
    if (StageNameText) StageNameText->SetPlainText(stage->Name);
}
