/*
 * Fills and shows the window for the highest stage the player has reached. The row for that stage
 * is copied from the stage table and then read for the name, flags, venues, unlocked cards and
 * milestone rewards. The widgets sit in parallel lists matched by index, and handles are checked
 * before use, so a window wired just in part still shows what it has. The opening animation and
 * the sound come last, once the content is in place.
 */
#include "competitions/stage_up_window.h"

#include <cctype>

#include "boxes_shop/reward_code.h"
#include "cards/all_equipment_data.h"
#include "cards/equipment_slot.h"
#include "competitions/stage_progress.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/preloaded_assets.h"
#include "presentation/sound_manager.h"
#include "presentation/ui_window.h"
#include "profile/my_ui_events.h"
#include "profile/player_manager.h"

namespace {

// Reads past the end give the fallback, by default 0 for a number and an empty handle for a
// widget. The card and reward loops rely on this, as the lists they walk side by side need not be
// equally long.
template <class T>
T At(const std::vector<T>& list, size_t i, T fallback = T{}) {
    return i < list.size() ? list[i] : fallback;
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// The milestone reward's picture, in the stage-up window's reading of the code.
engine::SpriteRef RewardPicture(const std::string& code, const PreloadedAssets& assets) {
    const RewardCode reward = ReadRewardCode(code, RewardDialect::StageUpWindow);
    switch (reward.kind) {
    case RewardKind::BoxBySize:
    case RewardKind::CardRarityBox:
        // The size after "br", or the rarity the card catalogue gives a card id: the shared picture's rule.
        return assets.GetRewardSprite(code);
    case RewardKind::Coins: return assets.CoinIcon;
    case RewardKind::Diamonds: return assets.DiamondIcon;
    case RewardKind::CardOfRarity: return assets.CardRarityIcons[reward.number];
    case RewardKind::Card: return assets.CardRarityIcons[1];
    default: return nullptr;
    }
}

}  // namespace

void StageUpWindow::ShowStageUpWindow() {
    // Active first, so that the card widgets inside are awake when they draw.
    if (UIWindow* window = thisUIWindow.Get()) window->gameObject().SetActive(true);
    const PlayerManager* player = PlayerManager::Instance();
    const StageProgress* table = StageProgress::instance.get();
    const int maxStage = player ? player->max_stage : 1;
    const StageInfo* found = table ? table->AtStage(maxStage) : nullptr;
    // With no row for the stage a default one is stored, so the data of an earlier showing does
    // not stay behind.
    thisStageInfo = found ? *found : StageInfo{};
    ShowStageRewards(thisStageInfo);
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    if (engine::Image* arena = ArenaImage.Get(); arena && assets) arena->sprite = assets->StageLogos[maxStage];
    if (engine::Label* name = StageNameText.Get()) name->SetPlainText(thisStageInfo.Name);
    if (engine::Image* flag = RedFlag.Get(); flag && assets) flag->sprite = assets->flags[thisStageInfo.Venue1Nation];
    if (engine::Image* flag = BlueFlag.Get(); flag && assets) flag->sprite = assets->flags[thisStageInfo.Venue2Nation];
    // Above stage 13 both groups are hidden, and the venue names and cards inside them are not
    // touched.
    if (thisStageInfo.ID > 13) {
        SetActive(NewResortsGroup, false);
        SetActive(CardRewardsGroup, false);
    } else {
        SetActive(NewResortsGroup, true);
        SetActive(CardRewardsGroup, true);
        if (engine::Label* text = BlueVenueText.Get()) text->SetPlainText(thisStageInfo.Venue1Name);
        if (engine::Label* text = RedVenueText.Get()) text->SetPlainText(thisStageInfo.Venue2Name);
        for (size_t i = 0; i < CardUnlocks.size(); ++i) {
            // A place without an id reads as 0 and is hidden. With ids 12 and 15 and three places,
            // the first two are drawn and the third goes off.
            const int id = At(thisStageInfo.CardUnlockIds, i);
            if (id < 1) {
                SetActive(At(CardGO, i), false);
                continue;
            }
            SetActive(At(CardGO, i), true);
            EquipmentSlot* widget = CardUnlocks[i].Get();
            if (!widget) continue;
            // Drawn as owned, then the catalogue's card is set back: the window only shows it.
            std::shared_ptr<EquipmentInfo> card = AllEquipmentData::SharedByID(id);
            card->owns = true;
            widget->ShowItemCard(card, false);
            if (engine::GameObject* tag = widget->NewTag.Get()) tag->SetActive(true);
            card->owns = false;
        }
    }
    if (UIWindow* window = thisUIWindow.Get()) window->ShowWithAnim();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySound(Sound::LevelUp);
}

void StageUpWindow::ShowStageRewards(const StageInfo& stage) {
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    const size_t count = stage.RewardTypes.size();
    for (size_t j = 0; j < count && j < RewardPlaces.size(); ++j) {
        SetActive(RewardPlaces[j], true);
        // The tunnel at the last reward goes off: with three rewards, tunnels 0 and 1 are on and
        // tunnel 2 is not.
        SetActive(At(RightTunnels, j), j + 1 != count);
        if (engine::Label* text = At(RewardMilestoneTexts, j).Get())
            text->SetText(std::to_string(At(stage.RewardMilestones, j)));
        if (engine::Label* text = At(RewardAmountTexts, j).Get()) {
            // An amount of 0, or one missing from the list, leaves the label blank.
            const std::string amount = "x" + std::to_string(At(stage.RewardAmounts, j));
            text->SetText(amount == "x0" ? "" : amount);
        }
        if (engine::Image* picture = At(RewardButtonImages, j).Get()) {
            const std::string& code = stage.RewardTypes[j];
            picture->gameObject().SetActive(ReadRewardCode(code, RewardDialect::StageUpWindow).kind !=
                                            RewardKind::NoReward);
            if (assets) picture->sprite = RewardPicture(code, *assets);
        }
    }
    // Places a longer stage may have used are switched off: with three rewards and eight places,
    // places 3 to 7. With more rewards than places the loop does not run.
    for (size_t j = count; j < RewardPlaces.size(); ++j) SetActive(RewardPlaces[j], false);
}

void StageUpWindow::CloseStageUpWindow() {
    // The request goes out before the window hides, and just when something listens for it.
    if (MyUIEvents::PlsRateUs.ListenerCount() > 0) MyUIEvents::PlsRateUs.Invoke();
    if (UIWindow* window = thisUIWindow.Get()) window->HideWithAnim(true);
}
