#pragma once

#include "boxes_shop/offer_item_info.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class EquipmentSlot;
class LocalizedText;

// One item view of the shop: a daily deal, a box offer or a coin pack. Every reference
// but the name, its localised text and the picture may be absent; absent ones are skipped.
class OfferItemScript : public engine::Component {
public:
    engine::Handle<engine::Label> NameText, AmountText, PriceText, PurchasesText;
    engine::Handle<LocalizedText> NameLocText;
    engine::Handle<engine::GameObject> FreeLabel, CardWindow, NormalRewardWindow, SoldOutWindow;
    engine::Handle<engine::Image> ItemImage, CurrencyIcon;
    engine::Handle<EquipmentSlot> EquipCard;
    OfferItemInfo ItemInfo;

    // `ChangeImage` lets the coin and diamond pictures be replaced by the gained sprites.
    void ShowItem(const OfferItemInfo& itemInfo, bool ChangeImage);

    // A price as the item views write it without a currency sign: "### ###".
    static std::string PriceDigits(float price);
    // A euro price in the plain number format, with a point and no trailing zeros.
    static std::string EuroPrice(float price);

private:
    void ShowReward(const OfferItemInfo& itemInfo, bool ChangeImage);
};
