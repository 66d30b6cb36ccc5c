/*
 * Fills one shop item view from an OfferItemInfo. ShowItem resets the windows, writes the raw
 * name, amount and price, then calls ShowReward, which reads the reward code and overrides name,
 * picture and visibility where the code calls for it. Localisation keys are only stored along the
 * way and loaded at the very end, so the order of these steps decides which name the player sees.
 */
#include "boxes_shop/offer_item_script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "boxes_shop/box_preview_database.h"
#include "boxes_shop/reward_code.h"
#include "cards/all_equipment_data.h"
#include "cards/equipment_slot.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/digit_pattern.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"
#include "profile/player_manager.h"

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Switches the component's whole game object, not just the component; null is skipped.
void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

// The lambda takes unsigned char because tolower is undefined for negative values, which a plain
// char holding a UTF-8 byte can have.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Stores the key only; the visible text follows when ShowItem calls LoadText.
void SetKey(const engine::Handle<LocalizedText>& text, const std::string& key) {
    if (LocalizedText* t = text.Get()) t->key = key;
}

}  // namespace

// Rounds to the nearest whole number, halves away from zero, so 2.5 is written as 3. NaN and
// infinity are caught first because llround gives no defined result for them.
std::string OfferItemScript::PriceDigits(float price) {
    if (!std::isfinite(price)) return DigitPattern::CardCount(0);
    return DigitPattern::CardCount(static_cast<int64_t>(std::llround(static_cast<double>(price))));
}

std::string OfferItemScript::EuroPrice(float price) {
    if (!std::isfinite(price)) return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(price));
    // Two decimals are written, then trimmed from the end: 4.50 becomes "4.5", and 10.00 becomes
    // "10." and then "10". The point stops the loop, so the zeros of the whole part stay.
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

void OfferItemScript::ShowItem(const OfferItemInfo& itemInfo, bool ChangeImage) {
    // The same view can be filled again, so a card window left open by an earlier item is closed
    // here; ShowReward opens it again for a card.
    SetActive(CardWindow, false);
    SetActive(NormalRewardWindow, true);
    ItemInfo = itemInfo;

    if (engine::Label* name = NameText.Get()) name->SetText(itemInfo.OfferName);
    if (engine::Label* amount = AmountText.Get()) amount->SetText(DigitPattern::CardCount(itemInfo.reward_amount));

    if (engine::Label* price = PriceText.Get()) {
        // Undoes what a "free" item did to this view, which hid the price and showed the free
        // label.
        SetShown(price, true);
        SetActive(FreeLabel, false);
        price->SetText(PriceDigits(itemInfo.price));
        // Exact match: the plain digits just written are replaced by the euro form, followed by
        // the UTF-8 bytes of the euro sign.
        if (itemInfo.currency == "EUR") {
            price->SetText(EuroPrice(itemInfo.price) + " \xE2\x82\xAC");
            if (engine::Image* icon = CurrencyIcon.Get()) icon->SetEnabled(true);
        } else if (engine::Image* icon = CurrencyIcon.Get()) {
            const std::string currency = Lower(itemInfo.currency);
            PreloadedAssets* assets = PreloadedAssets::instance.Get();
            // One letter is enough for coins and diamonds ("c", "Coins"), while "free" must match
            // as a whole word. A currency that matches no branch leaves the icon's sprite as it
            // was.
            if (!currency.empty() && currency[0] == 'c' && assets) icon->sprite = assets->CoinIcon;
            else if (!currency.empty() && currency[0] == 'd' && assets) icon->sprite = assets->DiamondIcon;
            else if (currency == "free") {
                SetActive(FreeLabel, true);
                SetShown(price, false);
            }
        }
    }

    // Must come after the raw name and amount are set, since it overwrites them for the codes it
    // knows.
    ShowReward(itemInfo, ChangeImage);

    if (engine::Label* purchases = PurchasesText.Get())
        purchases->SetText(std::to_string(itemInfo.times_purchased) + "/" + std::to_string(itemInfo.max_purchases));
    // A maximum of 0 means no limit: 3/3 is sold out, 2/3 and 0/0 are not.
    SetActive(SoldOutWindow, itemInfo.max_purchases > 0 && itemInfo.times_purchased >= itemInfo.max_purchases);
    // A key set above (or in the scene) replaces the raw name.
    if (LocalizedText* text = NameLocText.Get()) text->LoadText();
}

void OfferItemScript::ShowReward(const OfferItemInfo& itemInfo, bool ChangeImage) {
    const std::string& code = itemInfo.reward_type;
    PreloadedAssets* assets = PreloadedAssets::instance.Get();
    const PlayerManager* player = PlayerManager::Instance();
    // The box lookup by size needs a stage within the preview database's range, so a higher player
    // stage is capped and a missing player counts as stage 1.
    const int stage = std::min(player ? player->max_stage : 1, BoxPreviewDatabase::HighestStage);
    engine::Image* picture = ItemImage.Get();
    engine::Label* name = NameText.Get();
    engine::Label* amount = AmountText.Get();
    const RewardCode reward = ReadRewardCode(code, RewardDialect::ShopItemView);
    switch (reward.kind) {
    case RewardKind::Diamonds:
        if (ChangeImage && picture && assets) picture->sprite = assets->DiamondsGained;
        if (name) name->SetText("Diamonds");
        SetKey(NameLocText, "diamonds");
        SetShown(name, true);
        SetShown(amount, true);
        break;
    case RewardKind::Coins:
        // Without ChangeImage a coin item keeps its picture, the offer's own name and its existing
        // key; diamonds take their fixed name and key either way.
        if (ChangeImage) {
            if (picture && assets) picture->sprite = assets->CoinsGained;
            if (name) name->SetText("Coins");
            SetKey(NameLocText, "coins");
        }
        SetShown(name, true);
        SetShown(amount, true);
        break;
    case RewardKind::BoxBySize:
    case RewardKind::CatalogueBox: {
        const BoxPreviewDatabase* boxes = BoxPreviewDatabase::instance.get();
        const BoxPreview* box = !boxes                                 ? nullptr
                                : reward.kind == RewardKind::BoxBySize ? boxes->GetByStageSize(stage, reward.number)
                                                                       : boxes->GetByID(reward.number);
        if (box) {
            if (name) name->SetText(box->Name);
            if (picture && assets) picture->sprite = assets->BoxesClosed[box->Size];
        } else if (picture && assets && !picture->sprite) {
            // A box the catalogue does not list still shows a closed box, of its size when it names one.
            const int size = reward.kind == RewardKind::BoxBySize ? reward.number : 0;
            // Size 0 stands in when the asset table has no entry for the requested size. This runs
            // only while the picture has no sprite, so one already set stays.
            picture->sprite = assets->BoxesClosed[assets->BoxesClosed.Contains(size) ? size : 0];
        }
        SetShown(amount, false);
        break;
    }
    case RewardKind::CardOfRarity:
        if (name && assets) name->SetText(assets->Rarities[reward.number]);
        SetKey(NameLocText, "rarity_" + std::to_string(reward.number));
        if (amount) amount->SetText(std::to_string(itemInfo.reward_amount));
        SetShown(amount, true);
        if (picture && assets) picture->sprite = assets->GetRewardSprite(code);
        SetShown(name, true);
        break;
    case RewardKind::Card: {
        // A card uses its own window in place of the normal reward view, reversing the reset made
        // in ShowItem.
        SetActive(CardWindow, true);
        SetActive(NormalRewardWindow, false);
        std::shared_ptr<EquipmentInfo> card = AllEquipmentData::SharedByID(reward.number);
        if (EquipmentSlot* view = EquipCard.Get(); view && card) {
            view->ShowItemCard(card, true);
            view->ShowCardsGained(itemInfo.reward_amount);
        }
        if (card && name) name->SetText(card->brand + " " + card->name);
        SetKey(NameLocText, "equip_" + std::to_string(reward.number));
        SetShown(amount, false);
        if (picture && assets) picture->sprite = assets->GetRewardSprite(code);
        SetShown(name, true);
        break;
    }
    // An unread code keeps the offer name and amount that ShowItem wrote.
    default: break;
    }
}
