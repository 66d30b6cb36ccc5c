/*
 * Fills one attribute row from a card record: name, icon, current value and the gain of the next
 * level. Awake finds the localized name component and shows the name. Each later redraw picks the
 * record, stores the current and maximum values, and derives the gain from them. The row's number
 * selects the attribute, and number 0 blanks the row.
 */
#include "cards/card_detail_attribute.h"

#include "cards/all_equipment_data.h"
#include "cards/equipment_info.h"
#include "cards/loadout_manager.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "presentation/localized_text.h"
#include "presentation/preloaded_assets.h"

namespace {

std::string AttributeName(int id) {
    const PreloadedAssets* assets = PreloadedAssets::instance.Get();
    return assets != nullptr ? assets->AttributeNames.At(id) : std::string();
}

void ShowName(CardDetailAttribute& row, int id) {
    if (engine::Label* text = row.AttributeText.Get()) text->SetText(AttributeName(id));
    if (LocalizedText* localized = row.localizedNameText.Get())
        localized->UpdateTextKey("attribute_" + std::to_string(id));
}

}  // namespace

void CardDetailAttribute::Awake() {
    if (!localizedNameText && AttributeText) {
        localizedNameText = AttributeText->gameObject().GetComponent<LocalizedText>();
    }
    ShowName(*this, AttributeNumber);
}

int CardDetailAttribute::GetAttributeValue(int maxAttributeValue, int level) {
    return AllEquipmentData::GetAttributeValue(maxAttributeValue, level);
}

// A gain of 5 gives " +5", 0 gives " 0" and -3 gives " -3". One blank leads in each case, and the
// upgrade window cuts off that first character before it parses the number.
std::string CardDetailAttribute::GainText(int gain) { return (gain >= 1 ? " +" : " ") + std::to_string(gain); }

void CardDetailAttribute::UpdateAttributeDetail(std::shared_ptr<EquipmentInfo> Card) {
    // Number 0 marks an unused row. The early return leaves the card, the stored values and the
    // row's active state as they were.
    if (AttributeNumber == 0) {
        if (engine::Image* icon = AttributeIcon.Get()) icon->color = {1.0f, 1.0f, 1.0f, 0.0f};
        for (const auto& label : {AttributeValue, AttributeAddedValue, AttributeText}) {
            if (engine::Label* l = label.Get()) l->SetText("");
        }
        return;
    }
    if (!Card || Card->ID == 0) {
        const LoadoutManager* screen = LoadoutManager::instance();
        Card = screen != nullptr ? screen->SelectedCard : nullptr;
    }
    card = Card;
    const int n = AttributeNumber;
    ShowName(*this, n);
    CurrentAttributeValue = card ? card->CurrentAttribute(n) : 0;
    MaxAttributeValue = card ? card->MaxAttribute(n) : 0;
    if (engine::Label* value = AttributeValue.Get()) value->SetText(std::to_string(CurrentAttributeValue));
    if (engine::Image* icon = AttributeIcon.Get()) {
        icon->color = {1.0f, 1.0f, 1.0f, 1.0f};
        if (const PreloadedAssets* assets = PreloadedAssets::instance.Get())
            icon->sprite = assets->attribute_icon.At(n);
    }
    engine::Label* gainLabel = AttributeAddedValue.Get();
    if (card && card->CanBeUpgraded()) {
        const int level = AllEquipmentData::BoundedLevel(card->level);
        // The gain is the next level's value less the current one: 120 after 100 gives 20, shown
        // in green as " +20".
        const int next = GetAttributeValue(MaxAttributeValue, level + 1);
        UpgradeChangeValue = next - CurrentAttributeValue;
        if (gainLabel != nullptr) {
            gainLabel->SetText(GainText(UpgradeChangeValue));
            gainLabel->color = UpgradeChangeValue >= 1
                                   ? engine::Color{22.0f / 255.0f, 125.0f / 255.0f, 46.0f / 255.0f, 1.0f}
                                   : engine::Color{185.0f / 255.0f, 39.0f / 255.0f, 39.0f / 255.0f, 1.0f};
            // A zero gain takes the second colour above and is then made transparent, so " 0" is
            // in the label but not seen.
            gainLabel->color.a = UpgradeChangeValue == 0 ? 0.0f : 1.0f;
        }
    } else if (gainLabel != nullptr) {
        gainLabel->color.a = 0.0f;
    }
    // A card without this attribute hides its whole row, and the count-ups skip hidden rows.
    if (engine::GameObject* row = attributeGO.Get()) row->SetActive(CurrentAttributeValue != 0);
}
